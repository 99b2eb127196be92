#pragma once
#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Fades and gates a whole subtree: its alpha multiplies every graphic below it, and it can make the
// widgets below not interactable or let pointers pass through them.
class CanvasGroup : public Component {
    ENGINE_COMPONENT(CanvasGroup)
public:
    float alpha() const { return alpha_; }
    void set_alpha(float a) { alpha_ = a; }
    bool interactable() const { return interactable_; }
    void set_interactable(bool i) { interactable_ = i; }
    bool blocks_raycasts() const { return blocks_raycasts_; }
    void set_blocks_raycasts(bool b) { blocks_raycasts_ = b; }

    // Product of the enabled groups' alphas from the object up to its canvas.
    static float alpha_of(const GameObject* obj);
    static bool interactable_at(const GameObject* obj);
    static bool blocks_raycasts_at(const GameObject* obj);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocks_raycasts_ = true;
};

}  // namespace engine
