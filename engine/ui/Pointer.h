#pragma once
// The pointer on the interface: which control is on top at a point, and what a press, a drag
// and a release do to it. The window feeds it its mouse and finger events, the console its
// taps and clicks, so both reach the controls the same way. Points are logical screen pixels.
#include <cstdint>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Controls.h"

namespace hf {

class GameObject;
class World;

// The topmost shown interface object at a point that catches the pointer, or null. Objects
// that show something catch it (pictures, images, buttons, sliders), so a popup covers the
// buttons behind it; text labels let it through to what is under them. A shown modal panel
// (GameObject::modal) is found at every point that nothing above it catches.
const GameObject* ObjectAt(const World& world, Vec2 point);
// The button or slider a press at the point reaches: that of the topmost catching object or
// of one of its interface parents (a button's icon presses the button). Null when that object
// belongs to no control or its control cannot be used.
Component* ControlAt(const World& world, Vec2 point);
// Whether a player could press a button now, and what stops it: it is hidden, not
// interactable, or another object covers its centre. A button that is not on the interface is
// reached by no pointer, so nothing can cover it.
struct PressCheck {
    enum class Outcome { Reachable, Hidden, NotInteractable, Covered, NoArea };
    Outcome outcome = Outcome::Reachable;
    const GameObject* cover = nullptr;  // the topmost object at the centre, when covered
    Vec2 centre;                        // where a press is tried (interface buttons)
    bool Reachable() const { return outcome == Outcome::Reachable; }
    // "the button is hidden", "the button is covered by 'Canvas/Popup' at its centre (x, y)".
    std::string Describe() const;
};
PressCheck CheckPress(const World& world, const Button& button);

class Pointer {
public:
    // Mouse down or touch began: presses a button (it looks pressed) or starts a slider drag.
    void Press(World& world, Vec2 point);
    // The pointer moved; `hover` for a mouse, which hovers, unlike a finger.
    void Move(World& world, Vec2 point, bool hover);
    // Mouse up or touch ended: clicks the pressed button when the pointer is still over it.
    void Up(World& world, Vec2 point);
    // The mouse left the window.
    void Leave() { Hover(nullptr); }
    // Forgets the controls and their looks.
    void Release();
    // Forgets the controls when the scene was replaced since the last call: the backends call
    // it after every frame.
    void Follow(const World& world);

private:
    void Hover(Button* button);
    static void Drag(Slider& slider, Vec2 point);

    Handle<Button> pressed_;
    Handle<Button> hovered_;
    Handle<Slider> dragging_;
    uint64_t sceneLoads_ = 0;
};

}  // namespace hf
