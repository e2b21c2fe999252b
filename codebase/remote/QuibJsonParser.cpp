/*
 * Cuts a text into keys and values by removing characters and splitting, without tracking quotes
 * or nesting. The first bad member throws, so the caller never receives a partly filled
 * dictionary.
 */
#include "codebase/remote/QuibJsonParser.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace codebase {

namespace {

// Gives one more part than there are separators, empty ones included, so an empty text yields a
// single empty piece.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + 1)
        parts.emplace_back(text.substr(start, at - start));
    parts.emplace_back(text.substr(start));
    return parts;
}

std::string Without(std::string text, std::string_view characters) {
    std::erase_if(text, [&](char c) { return characters.find(c) != std::string_view::npos; });
    return text;
}

}  // namespace

QuibDictionary QuibJsonParser::Parse(const std::string& json) {
    QuibDictionary dictionary;
    std::vector<std::string> pieces = Split(Without(json, " \n{}"), ',');
    for (size_t i = 0; i < pieces.size(); ++i) {
        std::vector<std::string> parts = Split(pieces[i], ':');
        if (parts.size() < 2)
            throw QuibJsonParseError("master text: member " + std::to_string(i + 1) + " \"" +
                                     pieces[i] + "\" has no ':'");
        std::string key = Without(parts[0], "\"");
        // Tested here because a repeated key is bad input, whereas Add would treat it as a
        // programming error.
        if (dictionary.ContainsKey(key))
            throw QuibJsonParseError("master text: the key \"" + key + "\" occurs twice");
        dictionary.Add(key, Without(parts[1], "\""));
    }
    return dictionary;
}

}  // namespace codebase
