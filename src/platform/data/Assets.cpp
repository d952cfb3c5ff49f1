/*
 * Turns asset names into pictures, sounds, parsed JSON and scene text, loading each on first
 * request and keeping it in a map for later ones. A lookup tries its cache, then refuses names
 * that are not plain, then reads the source folder; text given through provideText stands in for a
 * JSON file. The pointers handed out belong to these maps, so setRoots, which empties them, ends
 * their life. A failed lookup leaves no cache entry and is tried afresh on the next call.
 */
#include "platform/data/Assets.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

namespace fv {

namespace fs = std::filesystem;

// Defined here, where nlohmann::json is complete: the header only forward-declares it, and
// destroying the unique_ptr entries needs the full type.
Assets::Assets() = default;
Assets::~Assets() = default;

Assets& Assets::get() {
    static Assets a;
    return a;
}

// Provided texts are dropped along with the caches, so set the roots before calling provideText.
void Assets::setRoots(const std::string& sourceDir, const std::string& generatedDir) {
    source_ = sourceDir;
    generated_ = generatedDir;
    sprites_.clear();
    clips_.clear();
    json_.clear();
    sceneText_.clear();
    provided_.clear();
}

void Assets::provideText(const std::string& kind, const std::string& name, const std::string& text) {
    std::string key = kind + "/" + name;
    provided_[key] = text;
    // Dropping the cached parse makes the next getJson read the new text. A pointer it returned
    // earlier for this key is dead from here on.
    json_.erase(key);
    // Scenes have a second cache, of raw text, keyed by the bare name.
    if (kind == "scenes") sceneText_.erase(name);
}

// A missing file and an empty one both come back as "", which the callers report as not found.
static std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return {};
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The art's pixel size comes from the SVG source, so scene data can be checked
// before (or without) rasterising.
static bool svgSize(const std::string& text, int& w, int& h) {
    size_t svg = text.find("<svg");
    if (svg == std::string::npos) return false;
    size_t end = text.find('>', svg);
    std::string tag = text.substr(svg, end == std::string::npos ? std::string::npos : end - svg);
    auto number = [&](const char* attr, int& out) {
        // The attribute must follow a space or a newline, so stroke-width is not taken for width.
        size_t at = tag.find(std::string(" ") + attr + "=\"");
        if (at == std::string::npos) at = tag.find(std::string("\n") + attr + "=\"");
        if (at == std::string::npos) return false;
        try {
            // The value starts strlen + 3 past the match, for the separator, the = and the quote:
            // 8 for width. std::stod stops at a unit, so "64px" gives 64.
            out = static_cast<int>(std::stod(tag.substr(at + std::strlen(attr) + 3)));
        } catch (...) {
            return false;
        }
        return out > 0;
    };
    return number("width", w) && number("height", h);
}

bool Assets::isPlainName(const std::string& name) {
    // The explicit length 3 keeps the NUL in the search set; without it the literal would end
    // before it.
    return !name.empty() && name != "." && name.find("..") == std::string::npos &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// Counts containers only: 7 has depth 0, [] has 1 and [[7]] has 2. Past the limit the walk stops
// at once, so a result above kMaxJsonDepth says "too deep", not how deep.
int Assets::jsonDepth(const nlohmann::json& root) {
    // Walked with a heap stack: the point is to refuse what recursion cannot take.
    int deepest = 0;
    std::vector<std::pair<const nlohmann::json*, int>> todo{{&root, 1}};
    while (!todo.empty()) {
        auto [j, depth] = todo.back();
        todo.pop_back();
        if (!j->is_structured()) continue;
        deepest = std::max(deepest, depth);
        if (depth > kMaxJsonDepth) return depth;
        for (const auto& child : *j) todo.emplace_back(&child, depth + 1);
    }
    return deepest;
}

const Sprite* Assets::getSprite(const std::string& name) {
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second.get();
    if (!isPlainName(name)) return nullptr;
    fs::path svg = fs::path(source_) / "art" / (name + ".svg");
    std::string text = readFile(svg);
    int w = 0, h = 0;
    if (text.empty() || !svgSize(text, w, h)) return nullptr;
    auto s = std::make_unique<Sprite>();
    s->name = name;
    // The PNG path is only composed here; whether the file exists is not checked.
    s->file = (fs::path(generated_) / "art" / (name + ".png")).string();
    s->width = w;
    s->height = h;
    return (sprites_[name] = std::move(s)).get();
}

const AudioClip* Assets::getClip(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second.get();
    if (!isPlainName(name)) return nullptr;
    auto c = std::make_unique<AudioClip>();
    c->name = name;
    c->file = (fs::path(generated_) / "sounds" / (name + ".wav")).string();
    std::ifstream in(c->file, std::ios::binary);
    if (!in) {
        // Known names still count: the recording backend needs no file.
        fs::path readme = fs::path(source_) / "sounds" / "README.md";
        std::string listed = readFile(readme);
        if (listed.find(name + ".wav") == std::string::npos) return nullptr;
        c->length = 1.0;
    } else {
        char hdr[44] = {};
        in.read(hdr, 44);
        uint32_t rate = *reinterpret_cast<uint32_t*>(hdr + 24);
        uint16_t channels = *reinterpret_cast<uint16_t*>(hdr + 22);
        uint16_t bits = *reinterpret_cast<uint16_t*>(hdr + 34);
        in.seekg(0, std::ios::end);
        double bytes = static_cast<double>(in.tellg()) - 44;
        // What follows the 44-byte header counts as samples: 88244 bytes at 44100 Hz, mono, 16
        // bits give 88200 / (44100 * 1 * 2) = 1 second. A zero in any of the three header fields
        // skips the division and leaves the length 0.
        if (rate && channels && bits) c->length = bytes / (rate * channels * (bits / 8.0));
    }
    return (clips_[name] = std::move(c)).get();
}

const nlohmann::json* Assets::getJson(const std::string& kind, const std::string& name) {
    std::string ignored;
    return getJson(kind, name, ignored);
}

const nlohmann::json* Assets::getJson(const std::string& kind, const std::string& name, std::string& error) {
    std::string key = kind + "/" + name;
    if (auto it = json_.find(key); it != json_.end()) return it->second.get();
    const std::string file = key + ".json";
    if (!isPlainName(name)) {
        error = "\"" + name + "\" is not a plain name inside " + kind + "/";
        return nullptr;
    }
    std::string text = sourceText(kind, name);
    if (text.empty()) {
        error = "no file " + file;
        return nullptr;
    }
    auto j = std::make_unique<nlohmann::json>();
    // The last two flags make broken text throw, which supplies the message, and allow comments in
    // the data files.
    try {
        *j = nlohmann::json::parse(text, nullptr, true, true);
    } catch (const nlohmann::json::exception& e) {
        error = file + ": " + e.what();
        return nullptr;
    }
    // Tested before the tree enters the cache, so callers never receive one that is too deep to
    // copy recursively.
    if (jsonDepth(*j) > kMaxJsonDepth) {
        error = file + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return nullptr;
    }
    return (json_[key] = std::move(j)).get();
}

// Provided text wins over the file even when it is empty, and then counts as missing. The name is
// not checked here; getJson and readScene do that first.
std::string Assets::sourceText(const std::string& kind, const std::string& name) const {
    if (auto it = provided_.find(kind + "/" + name); it != provided_.end()) return it->second;
    return readFile(fs::path(source_) / kind / (name + ".json"));
}

std::string Assets::scenePath(const std::string& scene) const {
    return (fs::path(source_) / "scenes" / (scene + ".json")).string();
}

std::string Assets::readScene(const std::string& scene, std::string& error) {
    if (auto it = sceneText_.find(scene); it != sceneText_.end()) return it->second;
    if (!isPlainName(scene)) {
        error = "no scene named \"" + scene + "\"";
        return {};
    }
    std::string text = sourceText("scenes", scene);
    if (text.empty()) {
        error = "no scene named \"" + scene + "\"";
        return {};
    }
    return sceneText_[scene] = text;
}

}  // namespace fv
