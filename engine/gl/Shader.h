#pragma once
// A linked GL program from vertex and fragment source bodies (the version line is added for the
// context's flavour). Vertex inputs use explicit locations in the source.
#include <string>
#include <unordered_map>

#include "engine/gl/Gl.h"
#include "engine/math/Matrix.h"

namespace engine::gl {

class Shader {
public:
    // Throws ProgrammingError with the compiler's log when a stage does not compile or link.
    Shader(const char* name, const char* vertexBody, const char* fragmentBody);
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;
    ~Shader();

    void Use() const { gl::UseProgram(_program); }
    // Uniform setters for the program in use; unknown names are ignored (optimised away).
    void Set(const char* uniform, int value);
    void Set(const char* uniform, float value);
    void Set(const char* uniform, Vec2 value);
    void Set(const char* uniform, Vec3 value);
    void Set(const char* uniform, Color value);
    void Set(const char* uniform, const Mat4& value);

private:
    GLint Location(const char* uniform);

    GLuint _program = 0;
    std::unordered_map<std::string, GLint> _locations;
};

}  // namespace engine::gl
