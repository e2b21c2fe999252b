#pragma once
// What a container installs: both service bases implement it. InitAll calls Install, which
// runs Init; Deinit exists for symmetry and nothing calls it.
namespace codebase {

class Container;

class Initializable {
public:
    Initializable() = default;
    Initializable(const Initializable&) = delete;
    Initializable& operator=(const Initializable&) = delete;
    virtual ~Initializable() = default;

    virtual void Install(Container& container) = 0;
    virtual void Deinit() = 0;
    virtual void Init(Container& container) = 0;
};

}  // namespace codebase
