/*
 * Builds UI objects for render tests from plain rects, and writes the one sprite they use. Images
 * and texts go through the same rect helper, so all are placed by the lower-left corner of their
 * parent. The sprite is generated on the first request for the assets folder, and the caller has
 * to make that folder the assets root for the sprite to be found.
 */
#include "UIScene.h"

#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>

#include <unistd.h>
#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace Engine;

namespace RenderTestSupport {

Canvas* MakeCanvas(const std::string& name, int sortOrder) {
    auto* canvas = RectTransform::CreateObject(name)->gameObject()->AddComponent<Canvas>();
    canvas->SetSortOrder(sortOrder);
    return canvas;
}

RectTransform* MakeRect(const std::string& name, Component* parent, Rect r) {
    // Without a parent the object becomes a root. A parent may be any component, since its
    // RectTransform is looked up on its game object.
    RectTransform* rt =
        RectTransform::CreateObject(name, parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr);
    // With both anchors on the parent's lower-left corner the size delta is the size itself, and
    // with the pivot there too the anchored position is the rect's own corner.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition({r.x, r.y});
    rt->SetSizeDelta({r.width, r.height});
    return rt;
}

Image* MakeImage(const std::string& name, Component* parent, Rect r, Color color) {
    auto* image = MakeRect(name, parent, r)->gameObject()->AddComponent<Image>();
    image->SetColor(color);
    return image;
}

Text* MakeText(const std::string& name, Component* parent, Rect r, std::string_view text, float fontSize,
               Color color) {
    auto* label = MakeRect(name, parent, r)->gameObject()->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    return label;
}

const std::string& TestAssets::Root() {
    // Runs once per process, even if the file already exists. If it throws, the static stays unset
    // and the next call tries again.
    static const std::string root = [] {
        namespace fs = std::filesystem;
        const fs::path folder = fs::current_path() / "render_test_assets";
        fs::create_directories(folder / "sprites");
        constexpr int size = 8;
        std::vector<std::uint8_t> rgba(size * size * 4);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const bool right = x >= size / 2, bottom = y >= size / 2;  // rows from the top
                std::array<std::uint8_t, 4> c{255, 0, 0, 255};
                if (right && !bottom) c = {0, 255, 0, 255};
                if (!right && bottom) c = {0, 0, 255, 255};
                if (right && bottom) c = {255, 255, 255, 0};
                // Four bytes a texel, row by row: x = 1, y = 2 starts at (2 * 8 + 1) * 4 = 68.
                const auto at = static_cast<std::size_t>((y * size + x) * 4);
                std::copy(c.begin(), c.end(), rgba.begin() + static_cast<std::ptrdiff_t>(at));
            }
        // Render tests run as parallel processes sharing this folder: each writes its own temporary
        // file and renames it into place, so no test ever reads a sprite another is still writing.
        const fs::path file = folder / QuadrantsSprite;
        const fs::path temp = file.string() + "." + std::to_string(::getpid()) + ".tmp";
        // The writer returns 0 on failure; the last argument is the row stride, 32 bytes here.
        if (!stbi_write_png(temp.string().c_str(), size, size, 4, rgba.data(), size * 4))
            throw std::runtime_error("could not write the test sprite " + temp.string());
        fs::rename(temp, file);
        return folder.string();
    }();
    return root;
}

// The golden test draws exactly these strings, so changing either one calls for a new golden.
UIBasicsLook UIBasicsLook::Authored() { return {"Tulvermink Run", "<mspace=50px>001234"}; }

void BuildUIBasics(const UIBasicsLook& look) {
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->SetClearColor(Color(0.62f, 0.85f, 0.96f, 1));

    Canvas* canvas = MakeCanvas("Canvas", 0);
    // Children are placed inside the panel: the badge at (30, 150) lands at (70, 690) on the
    // screen.
    Image* panel = MakeImage("Panel", canvas, {40, 540, 460, 340}, Color(0.1f, 0.1f, 0.25f, 0.6f));
    Image* badge = MakeImage("Badge", panel, {30, 150, 160, 160}, Color::white());
    badge->SetSprite({TestAssets::QuadrantsSprite});
    // A tinted, half-transparent copy of the sprite beside it.
    Image* tinted = MakeImage("Tinted", panel, {250, 150, 160, 160}, Color(1, 1, 0.5f, 0.5f));
    tinted->SetSprite({TestAssets::QuadrantsSprite});
    MakeText("Label", panel, {0, 50, 460, 80}, look.label, 48, Color::white());

    Text* turkish =
        MakeText("Turkish", canvas, {40, 440, 460, 60}, "ĞÜŞİÖÇ ğüşıöç", 36, Color(0.1f, 0.1f, 0.1f, 1));
    turkish->SetAlignment(Text::Alignment::MiddleLeft);

    Image* plate = MakeImage("ScorePlate", canvas, {120, 250, 300, 80}, Color(0.05f, 0.05f, 0.1f, 0.85f));
    Text* score = MakeText("Score", plate, {0, 0, 300, 80}, look.score, 48, Color(1, 0.84f, 0, 1));
    // Without rich text the mspace tag would be drawn as letters. With it, six cells of 50 pixels
    // fill the 300 pixel plate.
    score->SetRichText(true);
}

}  // namespace RenderTestSupport
