#pragma once
#include <string>
#include <vector>

#include "PanelTestSupport.h"
#include "Scenes/LeaderboardPanelsBuilder.h"
#include "UI/Components/LeaderboardPlayer.h"
#include "UI/Panels/Leaderboard/LeaderboardPanel.h"
#include "UI/Panels/Leaderboard/LeaderboardPanelDataGenerator.h"
#include "UI/Panels/Leaderboard/TicketPanel.h"
#include "UI/Panels/Leaderboard/TicketPanelDataGenerator.h"
#include "UI/UIManagers/MenuUIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Backend/BackendTestFixture.h"

namespace LeaderboardTests {

using namespace TulverminkRemaster;

// Both panels as the menu holds them, on a small canvas of their own with the menu's manager and an
// event system, against the fake backend. Panels open and close at once.
class LeaderboardPanelsTest : public BackendTests::FakeBackendTest {
protected:
    void SetUp() override {
        FakeBackendTest::SetUp();
        Engine::RectTransform* canvas = Engine::RectTransform::CreateObject("MenuCanvas");
        canvas->gameObject()->AddComponent<Engine::Canvas>();
        manager = canvas->gameObject()->AddComponent<UI::MenuUIManager>();
        const TestSupport::ManagerParents parents = TestSupport::MakeManagerParents(*manager, canvas);
        manager->Initialize();
        events = Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        const Scenes::LeaderboardPanels built = Scenes::BuildLeaderboardPanels(*parents.inactivePanels);
        board = built.leaderboard;
        ticket = built.ticket;
        TestSupport::UseInstantAnimation(board);
        TestSupport::UseInstantAnimation(ticket);
        manager->InitializePanel(*board, UI::LeaderboardPanelDummyDataGenerator{}.GenerateData());
        manager->InitializePanel(*ticket, UI::TicketPanelDummyDataGenerator{}.GenerateData());
        leaderboardGenerator.Initialize();
        ticketGenerator.Initialize();
    }

    // A controller over a stored record: logged in when `token` is not empty.
    void Player(const std::string& token, const std::string& username = "Stored Name") {
        BackendTests::PlayerData record = Record(token, 1);
        record.SetUsername(username);
        StoreRecord(record);
        MakeController();
        ASSERT_TRUE(Settle());
        fake.ClearLog();
    }

    void OpenBoard() {
        manager->ShowPanelToTop(*board, UI::LeaderboardPanelDataGenerator::Instance()->GenerateData());
    }
    void OpenTicket() { manager->ShowPanelToTop(*ticket, UI::TicketPanelDataGenerator::Instance()->GenerateData()); }
    // Frames until the panel's loading circle is gone.
    static bool Fetched(Engine::GameObject* loadingCircle) {
        return TestSupport::RunUntil([&] { return !loadingCircle->activeSelf(); });
    }

    static bool Shown(const Engine::GameObject* o) { return o && o->activeInHierarchy(); }
    static bool IsOpen(const UI::UIPanelBase& panel) { return panel.gameObject()->activeInHierarchy(); }
    static std::string TextOf(Engine::Transform* under, const char* path) {
        Engine::Transform* t = under->Find(path);
        const Engine::Text* text = t ? t->gameObject()->GetComponent<Engine::Text>() : nullptr;
        return text ? text->text() : "(no text " + std::string(path) + ")";
    }

    // A row as the player sees it: "T" for the ticket mark or the place, the name, the score, and
    // "*" when outlined.
    static std::string RowLook(Engine::Transform* row) {
        const bool ticketMark = row->Find("Ticket")->gameObject()->activeSelf();
        std::string look = ticketMark ? "T" : TextOf(row, "Order");
        look += " " + TextOf(row, "Name") + " " + TextOf(row, "Score");
        if (row->Find("Outline")->gameObject()->activeSelf()) look += " *";
        return look;
    }
    // The rows in the container that are not on their way out, top to bottom.
    std::vector<Engine::Transform*> Rows() const {
        std::vector<Engine::Transform*> rows;
        Engine::Transform* container = board->LeaderboardPlayerContainer()->transform();
        for (int i = 0; i < container->childCount(); ++i)
            if (!container->GetChild(i)->gameObject()->IsMarkedForDestroy()) rows.push_back(container->GetChild(i));
        return rows;
    }
    std::vector<std::string> RowLooks() const {
        std::vector<std::string> looks;
        for (Engine::Transform* row : Rows()) looks.push_back(RowLook(row));
        return looks;
    }
    // The own row's look, or "" while it is hidden.
    std::string OwnRow() const {
        Engine::GameObject* slot = board->NotOnLeaderboardPlayerObjects().front().Get();
        if (!Shown(slot)) return "";
        return RowLook(board->NotOnLeaderboardPlayer()->transform());
    }

    UI::MenuUIManager* manager = nullptr;
    Engine::EventSystem* events = nullptr;
    UI::LeaderboardPanel* board = nullptr;
    UI::TicketPanel* ticket = nullptr;
    // Both panels' live record makers, registered as start-up registers them.
    UI::LeaderboardPanelDataGenerator leaderboardGenerator;
    UI::TicketPanelDataGenerator ticketGenerator;
};

}  // namespace LeaderboardTests
