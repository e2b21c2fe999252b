/*
 * Turns one described key into a JSON member: the alternative held by defaultValue picks the text
 * form, while `type` alone decides the quotes, so the two must agree.
 */
#include "codebase/remote/RemoteField.h"

#include <charconv>

namespace codebase {

namespace {

struct ValueText {
    std::string operator()(int value) const { return std::to_string(value); }
    std::string operator()(float value) const {
        char buffer[32];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        // to_chars writes no terminating zero, so result.ptr marks the end.
        return std::string(buffer, result.ptr);
    }
    std::string operator()(const std::string& value) const { return value; }
};

}  // namespace

std::string RemoteField::ToJson() const {
    std::string value = std::visit(ValueText{}, defaultValue);
    if (type == RcType::String) value = "\"" + value + "\"";
    return "\"" + key + "\":" + value + ",";
}

}  // namespace codebase
