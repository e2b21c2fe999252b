/*
 * Passes the fields one object exposes to the event's handlers.
 */
#include "codebase/remote/QuibRC.h"

namespace codebase {

void QuibRC::Find(RemoteOwner& obj) {
    for (RemoteAttribute* field : obj.VisibleRemoteFields()) OnFieldFound.Raise(*field, obj);
}

}  // namespace codebase
