/*
 * One action behind a virtual Execute, deletable through this interface.
 */
#pragma once

namespace Game::Commands::Base {

class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute() = 0;
};

}  // namespace Game::Commands::Base
