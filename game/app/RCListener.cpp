/*
 * Feeds RCHelper's values into remote fields: the type held in a field's current value picks the
 * overload of RemoteRead, which passes that value on as the default.
 */
#include "game/app/RCListener.h"

#include "codebase/remote/QuibRC.h"
#include "game/app/RCHelper.h"

namespace game {

namespace {

struct RemoteRead {
    // A reference, so a RemoteRead must not outlive the name; Handle uses it within one
    // expression.
    const std::string& name;
    codebase::RemoteValue operator()(float current) const {
        return RCHelper::Instance().GetFloat(name, current);
    }
    codebase::RemoteValue operator()(int current) const {
        return RCHelper::Instance().GetInt(name, current);
    }
    codebase::RemoteValue operator()(const std::string& current) const {
        return RCHelper::Instance().GetString(name, current);
    }
};

}  // namespace

void RCListener::Init() {
    codebase::QuibRC::OnFieldFound.Remove(_handler);
    _handler = codebase::QuibRC::OnFieldFound.Add(&RCListener::Handle);
}

void RCListener::Handle(codebase::RemoteAttribute& field, codebase::RemoteOwner&) {
    field.Assign(std::visit(RemoteRead{field.Name()}, field.CurrentValue()));
}

}  // namespace game
