/*
 * Parses JSON text into a tree while turning faults into messages. The parser feeds its events to
 * BoundedBuilder, which counts nesting, writes the first fault into the caller's error string and
 * stops the parse by returning false. JsonText::parse then hands out the tree only if the parser
 * succeeded and that string is still empty.
 */
#include "platform/data/JsonText.hpp"

#include <algorithm>

namespace platform {

namespace {

using nlohmann::json;

std::string placeOf(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    const std::string_view before = text.substr(0, offset);
    const size_t line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
    const size_t lastBreak = before.rfind('\n');
    const size_t column = lastBreak == std::string_view::npos ? offset + 1 : offset - lastBreak;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The library's own tree builder, with a depth limit and errors kept instead of thrown. The library
// parses without recursion; only what we do with the tree afterwards would recurse.
class BoundedBuilder : public nlohmann::detail::json_sax_dom_parser<json> {
public:
    BoundedBuilder(json& root, std::string_view text, std::string& error)
        : json_sax_dom_parser(root, /*allow_exceptions=*/false), text_(text), error_(error) {}

    // Hides the base method rather than overriding it; this works because sax_parse is a template
    // on the handler's own type. A refused level never reaches the base builder.
    bool start_object(std::size_t n) { return deeper() && json_sax_dom_parser::start_object(n); }
    bool end_object() {
        --depth_;
        return json_sax_dom_parser::end_object();
    }
    bool start_array(std::size_t n) { return deeper() && json_sax_dom_parser::start_array(n); }
    bool end_array() {
        --depth_;
        return json_sax_dom_parser::end_array();
    }
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& e) {
        // A parse error's own text already says where; an overflowing number's does not.
        if constexpr (std::is_same_v<Exception, nlohmann::detail::parse_error>)
            error_ = std::string("not valid JSON: ") + e.what();
        else
            error_ = placeOf(text_, position - std::min(position, token.size())) +
                     ": number out of range: " + e.what();
        return false;
    }

private:
    bool deeper() {
        // Level 256 still passes, level 257 is refused.
        if (++depth_ <= JsonText::maxDepth) return true;
        error_ = "nested deeper than " + std::to_string(JsonText::maxDepth) + " levels";
        return false;
    }

    std::string_view text_;
    std::string& error_;
    int depth_ = 0;
};

}  // namespace

std::optional<json> JsonText::parse(std::string_view text, std::string& error, bool comments) {
    json root;
    BoundedBuilder builder(root, text, error);
    // Text left from an earlier call would count as a failure below.
    error.clear();
    bool ok = false;
    try {
        ok = json::sax_parse(text, &builder, json::input_format_t::json, /*strict=*/true, comments);
    } catch (const json::exception& e) {
        error = std::string("not valid JSON: ") + e.what();
        return std::nullopt;
    }
    if (!ok || !error.empty()) {
        if (error.empty()) error = "not valid JSON";
        return std::nullopt;
    }
    return root;
}

}  // namespace platform
