#pragma once

namespace Engine {
class RectTransform;
}

namespace TulverminkRemaster::UI {
class LeaderboardPanel;
class LeaderboardPlayer;
class TicketPanel;
}  // namespace TulverminkRemaster::UI

namespace TulverminkRemaster::Scenes {

struct LeaderboardPanels {
    UI::LeaderboardPanel* leaderboard = nullptr;
    UI::TicketPanel* ticket = nullptr;
};

// The leaderboard and the prize-ticket panel, laid out in 1080 x 1920 UI units under `parent` (a
// full-screen rect of the menu canvas), each a full-screen panel over a backdrop that takes every
// touch, sliding in from the top. Every object and control is built active so the panels'
// Initialize collects it; they are not prepared yet: the menu's manager runs that.
LeaderboardPanels BuildLeaderboardPanels(Engine::RectTransform& parent);

// One leaderboard row (900 x 110) under `parent`: its backdrop, the player's outline, the ticket
// mark, the place, the name and the score, with the LeaderboardPlayer's parts set. The board's
// row recipe.
UI::LeaderboardPlayer* BuildLeaderboardRow(Engine::RectTransform& parent);

}  // namespace TulverminkRemaster::Scenes
