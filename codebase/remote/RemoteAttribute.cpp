/*
 * Fields enter their owner's list as they are constructed, and the owner later picks out those
 * visible for its actual class. The search relies on construction order, which puts a base class's
 * fields ahead of a derived class's.
 */
#include "codebase/remote/RemoteAttribute.h"

namespace codebase {

RemoteAttribute::RemoteAttribute(RemoteOwner* owner, const std::type_info& declaringClass,
                                 std::string name, bool classWide, FieldAccess access)
    : _name(std::move(name)),
      _declaringClass(&declaringClass),
      _classWide(classWide),
      _access(access) {
    owner->_remoteFields.push_back(this);
}

std::vector<RemoteAttribute*> RemoteOwner::VisibleRemoteFields() const {
    const std::type_info& own = typeid(*this);
    std::vector<RemoteAttribute*> visible;
    // Each class's fields form one run, base classes' first; walk the runs from the last.
    size_t runEnd = _remoteFields.size();
    // With a1, a2 from a base class and b1, b2 from the derived one, the result is b1, b2, a1, a2:
    // runs are reversed, but order within a run is kept.
    while (runEnd > 0) {
        const std::type_info& declaring = _remoteFields[runEnd - 1]->DeclaringClass();
        size_t runStart = runEnd;
        while (runStart > 0 && _remoteFields[runStart - 1]->DeclaringClass() == declaring)
            --runStart;
        bool ownClass = declaring == own;
        for (size_t i = runStart; i < runEnd; ++i) {
            RemoteAttribute* field = _remoteFields[i];
            // Private and class-wide fields count only when the object's own class declares them.
            bool inherited = !field->IsClassWide() && field->Access() != FieldAccess::Private;
            if (ownClass || inherited) visible.push_back(field);
        }
        runEnd = runStart;
    }
    return visible;
}

}  // namespace codebase
