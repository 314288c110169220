/*
 * Checks bounded values at the point where JSON becomes a field. Each Read lets the codec of the
 * plain type parse into a local, tests the range and assigns afterwards, while Write hands back
 * the plain value unchecked. The bounded types accept whatever they are constructed with, so the
 * range holds only for values that came through Read.
 */
#pragma once
// Field codecs for the bounded values of bounded_field.h (included by the .cpp files that register fields).
#include <string>

#include "platform/content/field_codec.h"
#include "platform/content/bounded_field.h"

namespace platform {

template <class Rule>
struct FieldCodec<BoundedFloat<Rule>> {
    static void Read(const Json& json, BoundedFloat<Rule>& value, LoadContext& context) {
        float raw = 0;
        FieldCodec<float>::Read(json, raw, context);
        if (!Rule::Accepts(raw)) context.Expected(Rule::Expected(), json);
        value = raw;
    }
    static Json Write(const BoundedFloat<Rule>& value, SaveContext&) { return static_cast<float>(value); }
};

template <int Lowest, int Highest>
struct FieldCodec<BoundedInt<Lowest, Highest>> {
    static void Read(const Json& json, BoundedInt<Lowest, Highest>& value, LoadContext& context) {
        int raw = 0;
        FieldCodec<int>::Read(json, raw, context);
        // Both ends are allowed: for BoundedInt<1, 8>, 1 and 8 load while 0 and 9 are refused.
        if (raw < Lowest || raw > Highest)
            context.Expected("a whole number from " + std::to_string(Lowest) + " to " + std::to_string(Highest), json);
        value = raw;
    }
    static Json Write(const BoundedInt<Lowest, Highest>& value, SaveContext&) { return static_cast<int>(value); }
};

template <>
struct FieldCodec<NonNegativeVector3> {
    static void Read(const Json& json, NonNegativeVector3& value, LoadContext& context) {
        Vector3 raw;
        FieldCodec<Vector3>::Read(json, raw, context);
        // Negating the whole test also refuses a NaN axis, which a test such as raw.x < 0 would
        // let through.
        if (!(raw.x >= 0 && raw.y >= 0 && raw.z >= 0)) context.Expected("[x, y, z] of numbers of 0 or more", json);
        value = raw;
    }
    static Json Write(const NonNegativeVector3& value, SaveContext& context) {
        return FieldCodec<Vector3>::Write(value.value(), context);
    }
};

}  // namespace platform
