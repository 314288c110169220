/*
 * Pairs the values of the UI's enumerations with the text names used for them in content, one list
 * per enumeration. Sources that reflect fields of these types include it, as layout_group.cpp does
 * for childAlignment and text.cpp for alignment.
 */
#pragma once
// Internal to the UI: content names of the enumerations its components expose.
#include "platform/content/enum_names.h"
#include "platform/render/draw_2d.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"

// The strings are written out separately from the enumerators, so renaming an enumerator in code
// leaves its content name alone, while editing a string changes the name content has to use. A new
// enumerator needs its own pair here. Each list belongs to one type, so the same text can serve
// several: "Horizontal" names a value of both FillMethod and GridLayoutGroup::Axis. These lines
// stand outside namespace platform, which is why the names are fully qualified.
GRIPLING_ENUM_NAMES(platform::TextAnchor, {platform::TextAnchor::UpperLeft, "UpperLeft"},
                    {platform::TextAnchor::UpperCenter, "UpperCenter"}, {platform::TextAnchor::UpperRight, "UpperRight"},
                    {platform::TextAnchor::MiddleLeft, "MiddleLeft"}, {platform::TextAnchor::MiddleCenter, "MiddleCenter"},
                    {platform::TextAnchor::MiddleRight, "MiddleRight"}, {platform::TextAnchor::LowerLeft, "LowerLeft"},
                    {platform::TextAnchor::LowerCenter, "LowerCenter"}, {platform::TextAnchor::LowerRight, "LowerRight"})
GRIPLING_ENUM_NAMES(platform::FillMethod, {platform::FillMethod::Horizontal, "Horizontal"},
                    {platform::FillMethod::Vertical, "Vertical"}, {platform::FillMethod::Radial360, "Radial360"})
GRIPLING_ENUM_NAMES(platform::Image::Type, {platform::Image::Type::Simple, "Simple"},
                    {platform::Image::Type::Filled, "Filled"})
GRIPLING_ENUM_NAMES(platform::GridLayoutGroup::Corner, {platform::GridLayoutGroup::Corner::UpperLeft, "UpperLeft"},
                    {platform::GridLayoutGroup::Corner::UpperRight, "UpperRight"},
                    {platform::GridLayoutGroup::Corner::LowerLeft, "LowerLeft"},
                    {platform::GridLayoutGroup::Corner::LowerRight, "LowerRight"})
GRIPLING_ENUM_NAMES(platform::GridLayoutGroup::Axis, {platform::GridLayoutGroup::Axis::Horizontal, "Horizontal"},
                    {platform::GridLayoutGroup::Axis::Vertical, "Vertical"})
GRIPLING_ENUM_NAMES(platform::GridLayoutGroup::Constraint,
                    {platform::GridLayoutGroup::Constraint::Flexible, "Flexible"},
                    {platform::GridLayoutGroup::Constraint::FixedColumnCount, "FixedColumnCount"},
                    {platform::GridLayoutGroup::Constraint::FixedRowCount, "FixedRowCount"})
