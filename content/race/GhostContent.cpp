#include "content/race/GhostContent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/race/Ghost.h"

namespace content {

namespace {

// A part of the replayed vehicle; its sprite is filled from the stored run's vehicle when a run begins.
engine::GameObject* ghost_part(const char* name, engine::GameObject* parent, bool with_sprite) {
    engine::GameObject* g = engine::GameObject::create(name, parent->transform());
    if (with_sprite) g->add_component<engine::SpriteRenderer>()->set_enabled(false);
    return g;
}

}  // namespace

engine::GameObject* create_ghost_object() {
    engine::GameObject* root = engine::GameObject::create("Ghost");
    engine::GameObject* vehicle = engine::GameObject::create("GhostVehicle", root->transform());
    // The ghost's parts have names of their own, so look-ups of the live vehicle's parts never find them.
    engine::GameObject* body = ghost_part("GhostBody", vehicle, false);
    ghost_part("GhostBodySprite", body, true);
    engine::GameObject* wheel1 = ghost_part("GhostWheel_1", vehicle, true);
    engine::GameObject* wheel2 = ghost_part("GhostDrive_Wheel", vehicle, true);
    vehicle->set_active(false);

    // The component last: a second copy destroys its object as the component wakes.
    auto* ghost = root->add_component<game::Ghost>();
    ghost->body = body->transform();
    ghost->wheel1 = wheel1->transform();
    ghost->wheel2 = wheel2->transform();
    return root;
}

}  // namespace content
