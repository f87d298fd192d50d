/*
 * Turns script text into a list of timed steps. Load reads a whole file and hands it to Parse,
 * which works line by line: it cuts the comment, trims, splits off the time, looks up the action
 * and checks the order. The first bad line stops the parse with an error naming it, and Load puts
 * the path in front.
 */
#include "SimScript.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace TulverminkRemaster::Sim {

namespace {

struct Name {
    const char* text;
    SimAction action;
};
// Used both for parsing and by ToString. An action without an entry here cannot be written in a
// script and prints as "?".
constexpr Name kNames[] = {
    {"left", SimAction::Left},         {"right", SimAction::Right},
    {"jump", SimAction::Jump},         {"crouch", SimAction::Crouch},
    {"power", SimAction::Power},       {"pause", SimAction::Pause},
    {"resume", SimAction::Resume},     {"continue-coins", SimAction::ContinueCoins},
    {"continue-ad", SimAction::ContinueAd}, {"end", SimAction::End},
};

// Carriage returns are stripped as well, since Load opens files in binary mode and Windows line
// ends arrive intact.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

}  // namespace

const char* ToString(SimAction action) {
    for (const Name& n : kNames)
        if (n.action == action) return n.text;
    return "?";
}

bool SimScript::Parse(std::string_view text, SimScript& out, std::string& error) {
    out.steps.clear();
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty()) continue;

        // "2.5  jump # over" has become "2.5  jump" here and splits into "2.5" and "jump". With no
        // blank, the action is empty and is rejected below as unknown.
        const std::size_t space = line.find_first_of(" \t");
        const std::string_view timeText = line.substr(0, space);
        const std::string_view actionText = space == std::string_view::npos ? std::string_view{} : Trim(line.substr(space));
        double time = 0;
        const auto [ptr, ec] = std::from_chars(timeText.data(), timeText.data() + timeText.size(), time);
        // The number must use up the whole word, so "2.5s" fails. from_chars also accepts "inf"
        // and "nan", hence the finite check.
        if (ec != std::errc{} || ptr != timeText.data() + timeText.size() || !std::isfinite(time) || time < 0) {
            error = "line " + std::to_string(lineNumber) + ": the time must be a number of seconds, 0 or more";
            return false;
        }
        const Name* found = nullptr;
        for (const Name& n : kNames)
            if (actionText == n.text) found = &n;
        if (!found) {
            error = "line " + std::to_string(lineNumber) + ": unknown action \"" + std::string(actionText) + "\"";
            return false;
        }
        // Equal times are allowed, so several actions can share a moment.
        if (!out.steps.empty() && time < out.steps.back().time) {
            error = "line " + std::to_string(lineNumber) + ": the times must not go back";
            return false;
        }
        // Steps are added as they are read, so after a failure `out` still holds those before the
        // bad line.
        out.steps.push_back({time, found->action});
    }
    return true;
}

bool SimScript::Load(const std::string& path, SimScript& out, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (!Parse(text.str(), out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace TulverminkRemaster::Sim
