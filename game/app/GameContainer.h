#pragma once
// The container of the game scene. When the scene starts it applies the device and engine
// settings, registers the game's 23 services in their fixed order, installs them (which is the
// order their handlers of one event run in) and starts the level.
#include "codebase/container/Container.h"
#include "engine/core/Event.h"

namespace game {

class GameContainer final : public codebase::Container {
public:
    engine::Event<> OnInstall;  // the last step of Install

    void Start() override;
    void Install() override;

private:
    void RegisterServices();
};

}  // namespace game
