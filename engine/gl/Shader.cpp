#include "engine/gl/Shader.h"

#include "engine/core/Error.h"

namespace engine::gl {

namespace {

GLuint Compile(const char* name, GLenum stage, const char* body) {
    GLuint shader = gl::CreateShader(stage);
    const char* sources[] = {gl::ShaderPrefix(), body};
    gl::ShaderSource(shader, 2, sources, nullptr);
    gl::CompileShader(shader);
    GLint ok = 0;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl::GetShaderInfoLog(shader, sizeof log, nullptr, log);
        gl::DeleteShader(shader);
        throw ProgrammingError(std::string("shader ") + name +
                               (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                               " does not compile: " + log);
    }
    return shader;
}

}  // namespace

Shader::Shader(const char* name, const char* vertexBody, const char* fragmentBody) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexBody);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentBody);
    _program = gl::CreateProgram();
    gl::AttachShader(_program, vs);
    gl::AttachShader(_program, fs);
    gl::LinkProgram(_program);
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    GLint ok = 0;
    gl::GetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl::GetProgramInfoLog(_program, sizeof log, nullptr, log);
        gl::DeleteProgram(_program);
        throw ProgrammingError(std::string("shader ") + name + " does not link: " + log);
    }
}

Shader::~Shader() {
    gl::DeleteProgram(_program);
}

GLint Shader::Location(const char* uniform) {
    auto found = _locations.find(uniform);
    if (found != _locations.end()) return found->second;
    GLint location = gl::GetUniformLocation(_program, uniform);
    _locations.emplace(uniform, location);
    return location;
}

void Shader::Set(const char* uniform, int value) {
    gl::Uniform1i(Location(uniform), value);
}
void Shader::Set(const char* uniform, float value) {
    gl::Uniform1f(Location(uniform), value);
}
void Shader::Set(const char* uniform, Vec2 v) {
    gl::Uniform2f(Location(uniform), v.x, v.y);
}
void Shader::Set(const char* uniform, Vec3 v) {
    gl::Uniform3f(Location(uniform), v.x, v.y, v.z);
}
void Shader::Set(const char* uniform, Color c) {
    gl::Uniform4f(Location(uniform), c.r, c.g, c.b, c.a);
}
void Shader::Set(const char* uniform, const Mat4& m) {
    gl::UniformMatrix4fv(Location(uniform), 1, GL_FALSE, m.m.data());
}

}  // namespace engine::gl
