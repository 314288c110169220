#pragma once
// What a header needs to say how its types take part in reflection, without the JSON library and the field codecs
// (type_builder.h and field_codec.h carry those; the .cpp that defines Reflect includes type_builder.h):
//
//   #include "platform/content/reflect.h"
//   class Door : public platform::Component {
//   public:
//       static void Reflect(platform::TypeBuilder<Door>& type);   // defined in door.cpp
//   };
//   void RegisterLevelObjectsLibrary(platform::Registration& registration);
//
// A header that declares a codec of its own field type (defined in its .cpp) finds FieldCodec, the Json name
// (a forward declaration) and the contexts here too. Field types that need more have light headers of their own:
// Ref<T> (core/ref.h), Prefab<T> (prefab.h), WiredEvent (wired_event.h), enum value names (enum_names.h).
#include <nlohmann/json_fwd.hpp>

namespace platform {

using Json = nlohmann::json;
class LoadContext;
class SaveContext;

template <class T>
class TypeBuilder;

class Registration;
// A library's registration function.
using LibraryRegistration = void (*)(Registration&);

template <class T, class Enable = void>
struct FieldCodec;  // no codec for this field type: add one or use a supported type

}  // namespace platform
