#pragma once
// IPanel: a part of the screen overlay that can be shown or hidden (the play, win, lose and menu panels, the
// store panels, the settings view).

class IPanel {
public:
    virtual ~IPanel() = default;

    virtual bool isVisible() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};
