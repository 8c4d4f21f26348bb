#pragma once

#include "core/theme/ThemeJSON.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// One object's canonical text written straight from its members, with no value tree in between:
// the appearance's text is compared on every settings change. The members are written in
// `UTF16KeyLess` order and the first of equal keys wins, byte for byte what `ThemeJSON::canonical`
// writes of the same object. Keys, texts and what a nested writer reads must outlive `write`.
class ThemeJSONWriter {
public:
    void addBool(std::string_view key, bool value);
    void addNumber(std::string_view key, double value);
    void addText(std::string_view key, std::string_view text);
    void addNested(std::string_view key, std::function<void(std::string&)> write);
    void write(std::string& out);

    // A text quoted and escaped, and a number, as the canonical text writes them.
    static void appendQuoted(std::string& out, std::string_view text);
    static void appendNumber(std::string& out, double value);

private:
    enum class Kind { flag, number, text, nested };
    struct Member {
        std::string_view key;
        // ASCII keys order by their bytes, which is their UTF-16 order too.
        bool asciiKey = true;
        Kind kind = Kind::flag;
        bool flag = false;
        double number = 0;
        std::string_view text{};
        std::function<void(std::string&)> nested{};
    };
    void add(Member member);

    std::vector<Member> members_;
};

// A member visitor's scalar members as `ThemeJSON` members, for the record visitors that list an
// object's members once for both its tree and its text.
struct ThemeJSONTreeMembers {
    ThemeJSON::Object& members;
    void operator()(std::string_view key, bool value) const { members.emplace(key, ThemeJSON::fromBool(value)); }
    void operator()(std::string_view key, double value) const { members.emplace(key, ThemeJSON::fromNumber(value)); }
    void operator()(std::string_view key, std::string_view text) const
    {
        members.emplace(key, ThemeJSON::fromString(std::string(text)));
    }
};

// The same members handed to a writer.
struct ThemeJSONWriterMembers {
    ThemeJSONWriter& writer;
    void operator()(std::string_view key, bool value) const { writer.addBool(key, value); }
    void operator()(std::string_view key, double value) const { writer.addNumber(key, value); }
    void operator()(std::string_view key, std::string_view text) const { writer.addText(key, text); }
};

}  // namespace tarnel
