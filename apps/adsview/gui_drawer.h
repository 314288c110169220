#pragma once
// GUIDrawer: the immediate-mode GUI as the ads windows draw through it. Rectangles are screen pixels from the
// top left (platform::Rect, y down). The engine's GUI (platform/gui/gui.h) is the drawer during its passes;
// a test may make its own drawer current to read back what is drawn.
#include <string_view>

#include "platform/gui/gui.h"

namespace apps::adsview {

// The skin's styles.
enum class SkinStyle { Label, Box, Button };

class GUIDrawer {
public:
    virtual ~GUIDrawer() = default;

    // The skin's style of that kind (its font size is what the views set and read).
    virtual platform::GUIStyle& Skin(SkinStyle style) = 0;

    virtual void Box(const platform::Rect& rect, const platform::GUIContent& content) = 0;
    // True in the pass in which the button was clicked.
    virtual bool Button(const platform::Rect& rect, const platform::GUIContent& content) = 0;
    virtual void Label(const platform::Rect& rect, std::string_view text, const platform::GUIStyle& style) = 0;

    // The drawer of the pass being run: the innermost Scope, else the engine's GUI while its pass runs; null
    // outside passes.
    static GUIDrawer* Current();

    // Makes `drawer` current for the lifetime of the scope.
    class Scope {
    public:
        explicit Scope(GUIDrawer& drawer);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        GUIDrawer* m_Previous;
    };
};

}  // namespace apps::adsview
