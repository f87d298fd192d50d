/*
 * Shows one character skin at a time and lets the player browse, select or buy. InitializeScreen
 * refills the panel from a record, and later changes come back to it through Show, which asks the
 * generator for a record for the chosen ID. Tiles and arrows only call Show; Select and Purchase
 * change the player's data first, then call Show and ClosePanel. Each refill sets _shownID before
 * the purchase and select buttons are bound, because both take their ID from it.
 */
#include "UI/Panels/MainMenu/CharacterPanel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "GameEvents.h"
#include "Menu/MenuCharacter.h"
#include "Services/Catalogue/NonConsumableItemSettings.h"
#include "Services/Player/PlayerDataController.h"
#include "UI/Components/CharacterSkinButton.h"
#include "UI/Components/PurchaseButton.h"
#include "UI/Panels/MainMenu/CharacterPanelDataGenerator.h"
#include "UI/Panels/MainMenu/MainMenuPanel.h"
#include "UI/Panels/MainMenu/MainMenuPanelDataGenerator.h"
#include "UI/Panels/MoneyPanel.h"
#include "UI/Panels/MoneyPanelDataGenerator.h"
#include "UI/UIAnimations/CharacterPanelAnimation.h"
#include "UI/UIManagers/MenuUIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/services/Analytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace TulverminkRemaster::UI {

namespace {
// Switches the component's whole game object, and does nothing when the reference is empty.
template <class T>
void SetActive(const Engine::Ref<T>& component, bool active) {
    if (T* c = component.Get()) c->gameObject()->SetActive(active);
}
}  // namespace

void CharacterPanel::SetParts(const Parts& parts) {
    _characterPanelAnimation = parts.characterPanelAnimation;
    _closeButton = parts.closeButton;
    _characterSkinButtonParent = parts.characterSkinButtonParent;
    _characterNameText = parts.characterNameText;
    _nextCharacterButton = parts.nextCharacterButton;
    _previousCharacterButton = parts.previousCharacterButton;
    _characterSkinButtonTemplate = parts.characterSkinButtonTemplate;
    _purchaseButton = parts.purchaseButton;
    _selectButton = parts.selectButton;
    _spawnParticle = parts.spawnParticle;
    _particleSpawnPoint = parts.particleSpawnPoint;
}

// An animation given through SetAnimation wins over the scene's own, and the instant one is the
// last resort, so the result is never null.
IUIPanelAnimation* CharacterPanel::OpenCloseAnimation() {
    if (_animation) return _animation;
    if (CharacterPanelAnimation* anim = _characterPanelAnimation.Get()) return anim;
    return &_noAnimation;
}

void CharacterPanel::Initialize() {
    UIPanelSingleton::Initialize();
    if (Engine::Button* close = _closeButton.Get()) {
        // Clearing first means a second Initialize does not leave two close calls on one press.
        close->onClick().RemoveAllListeners();
        close->onClick().AddListener(*this, [this] { ClosePanel(); });
    }
}

void CharacterPanel::InitializeScreen(const CharacterPanelData& data) {
    UIPanelSingleton::InitializeScreen(data);
    // Counting down keeps the remaining indices valid even if a destroyed child leaves the row at
    // once: three tiles are visited as 2, 1, 0.
    if (Engine::Transform* row = _characterSkinButtonParent.Get())
        for (int i = row->childCount() - 1; i >= 0; --i) Engine::Destroy(row->GetChild(i)->gameObject());

    // An entry's IsSelected marks the skin on show, while the record's own IsSelected, read in
    // ArrangeSelectButton, decides whether there is still something to select.
    const auto shown = std::find_if(data.CharacterButtonDataList.begin(), data.CharacterButtonDataList.end(),
                                    [](const CharacterButtonData& b) { return b.IsSelected && b.CharacterItem; });
    // Without a shown entry the refill ends here: the tiles are destroyed, and the name, model and
    // buttons stay as they were.
    if (shown == data.CharacterButtonDataList.end()) {
        _shownID = NonConsumableItemID::NotDefined;
        return;
    }
    const Services::CharacterNonConsumableItem& item = *shown->CharacterItem;
    _shownID = item.Id();
    if (Engine::Text* name = _characterNameText.Get()) name->SetText(item.CharacterName());
    if (Menu::MenuCharacter* character = Menu::MenuCharacter::Instance())
        character->ChangeCharacter(_shownID);
    else
        Engine::Debug::LogWarning("CharacterPanel: there is no MenuCharacter");

    if (shown->IsLocked) {
        SetActive(_purchaseButton, true);
        SetActive(_selectButton, false);
        // These are copied out because the callback can run long after the record that `item`
        // points into is gone.
        const NonConsumableItemID id = _shownID;
        const BuyType buyType = item.BuyType();
        const int price = item.Price();
        // The purchase button is given no owner for its callback, so the callback holds a Ref and
        // does nothing once the panel is gone.
        if (PurchaseButton* purchase = _purchaseButton.Get())
            purchase->Initialize(buyType, price, [self = Engine::Ref<CharacterPanel>(this), id, buyType, price] {
                if (CharacterPanel* panel = self.Get()) panel->Purchase(id, buyType, price);
            });
    } else {
        SetActive(_purchaseButton, false);
        ArrangeSelectButton(data);
    }
    ArrangeNextPreviousButtons(data);
    ArrangeCharSkinButtons(data);
}

void CharacterPanel::ArrangeSelectButton(const CharacterPanelData& data) {
    Engine::Button* select = _selectButton.Get();
    if (!select) return;
    if (data.IsSelected) {
        select->gameObject()->SetActive(false);
        return;
    }
    select->gameObject()->SetActive(true);
    // Every refill binds a new ID; with the old listeners kept, one press would also select the
    // skins shown before.
    select->onClick().RemoveAllListeners();
    const NonConsumableItemID id = _shownID;
    select->onClick().AddListener(*this, [this, id] { Select(id); });
}

// NotDefined as a target means there is no neighbour on that side, so that arrow is hidden and
// left without a listener.
void CharacterPanel::ArrangeNextPreviousButtons(const CharacterPanelData& data) {
    const auto arrange = [this](const Engine::Ref<Engine::Button>& ref, NonConsumableItemID target) {
        Engine::Button* button = ref.Get();
        if (!button) return;
        button->onClick().RemoveAllListeners();
        const bool shown = target != NonConsumableItemID::NotDefined;
        button->gameObject()->SetActive(shown);
        if (shown) button->onClick().AddListener(*this, [this, target] { Show(target); });
    };
    arrange(_nextCharacterButton, data.NextCharacterID);
    arrange(_previousCharacterButton, data.PreviousCharacterID);
}

void CharacterPanel::ArrangeCharSkinButtons(const CharacterPanelData& data) {
    Engine::Transform* row = _characterSkinButtonParent.Get();
    auto* rowRect = row ? row->gameObject()->GetComponent<Engine::RectTransform>() : nullptr;
    if (!rowRect || !_characterSkinButtonTemplate) {
        Engine::Debug::LogWarning("CharacterPanel: no tile row or no tile recipe; the skins are not shown");
        return;
    }
    // The pointers refer into the record's list, which stays unchanged for the length of this
    // call. Entries without an item get no tile.
    std::vector<const CharacterButtonData*> ordered;
    for (const CharacterButtonData& b : data.CharacterButtonDataList)
        if (b.CharacterItem) ordered.push_back(&b);
    // The stable sort keeps list order among equal market orders: A, B, C with orders 2, 1, 2 come
    // out as B, A, C.
    std::stable_sort(ordered.begin(), ordered.end(), [](const CharacterButtonData* a, const CharacterButtonData* b) {
        return a->CharacterItem->MarketOrder() < b->CharacterItem->MarketOrder();
    });
    for (const CharacterButtonData* b : ordered) {
        CharacterSkinButton* tile = _characterSkinButtonTemplate(rowRect);
        if (!tile) continue;
        const NonConsumableItemID id = b->CharacterItem->Id();
        tile->Initialize(b->CharacterItem->CharacterMarketButtonType(), b->CharacterItem->CharacterSprite(),
                         b->IsSelected, b->IsLocked, [self = Engine::Ref<CharacterPanel>(this), id] {
                             if (CharacterPanel* panel = self.Get()) panel->Show(id);
                         });
    }
}

void CharacterPanel::Show(NonConsumableItemID characterID) {
    CharacterPanelDataGenerator* generator = CharacterPanelDataGenerator::Instance();
    if (!generator) {
        Engine::Debug::LogError("CharacterPanel: there is no CharacterPanelDataGenerator");
        return;
    }
    // This refills the open panel directly, without going through the manager, so nothing is
    // hidden or reopened.
    InitializeScreen(generator->GenerateDataForID(characterID));
}

// With no player data the choice is not stored, but the panel still refills and closes.
void CharacterPanel::Select(NonConsumableItemID characterID) {
    if (Services::PlayerDataController* player = Services::PlayerDataController::Instance())
        player->SelectCharacter(characterID);
    else
        Engine::Debug::LogWarning("CharacterPanel: there is no PlayerDataController; the character is not selected");
    Show(characterID);
    ClosePanel();
}

void CharacterPanel::Purchase(NonConsumableItemID characterID, BuyType buyType, int price) {
    Services::PlayerDataController* player = Services::PlayerDataController::Instance();
    if (!player) {
        Engine::Debug::LogWarning("CharacterPanel: there is no PlayerDataController; nothing is bought");
        return;
    }
    const int balance = player->GetAmountOfMoneyByType(buyType);
    // A price equal to the balance is accepted: 100 against 100 leaves 0, while 99 against 100
    // returns with nothing changed.
    if (balance < price) return;
    // The payment, the ownership and the selection are all written before Show asks for a new
    // record.
    player->SetMoneyByType(buyType, balance - price);
    player->AddNonConsumablePurchasedItemID(characterID);
    player->SelectCharacter(characterID);
    Show(characterID);
    MoneyPanel* bar = MoneyPanel::Instance();
    MoneyPanelDataGenerator* moneyGenerator = MoneyPanelDataGenerator::Instance();
    // The money bar is refilled in place, after the new balance has been stored.
    if (bar && moneyGenerator) bar->InitializeScreen(moneyGenerator->GenerateData());
    if (GameEvents::MoneySpend.HasSubscribers()) GameEvents::MoneySpend.Invoke(buyType, price);
    PurchaseEffect::PlayBuy();
    Engine::GameObject* effect = PurchaseEffect::Spawn(_spawnParticle, _particleSpawnPoint.Get());
    try {
        // The event name is built inside the try as well, since making the string can throw too.
        Engine::Analytics::SendDesignEvent("BuyCharacter:" + std::string(Services::NonConsumableItemName(characterID)));
    } catch (...) {
        // Analytics never undoes a purchase.
    }
    PurchaseEffect::DestroyLater(effect, PurchaseEffect::EffectSeconds);
    ClosePanel();
}

void CharacterPanel::ClosePanel() {
    MenuUIManager* manager = MenuUIManager::Instance();
    if (!manager) {
        Engine::Debug::LogWarning("CharacterPanel: there is no MenuUIManager to close the panel");
        return;
    }
    // The callback captures nothing and looks everything up again, because the manager and the
    // menu may have changed by the time the hide ends.
    manager->HidePanel(*this, [] {
        MenuUIManager* m = MenuUIManager::Instance();
        MainMenuPanel* menu = m ? m->GetMainMenuPanel() : nullptr;
        MainMenuPanelDataGenerator* generator = MainMenuPanelDataGenerator::Instance();
        if (!menu || !generator) {
            Engine::Debug::LogWarning("CharacterPanel: no main menu or no MainMenuPanelDataGenerator to return to");
            return;
        }
        // `m` cannot be null here: without a manager `menu` would be null, and the check above
        // would have returned.
        m->ShowPanelToTop(*menu, generator->GenerateData());
    });
}

}  // namespace TulverminkRemaster::UI
