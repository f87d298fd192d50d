/*
 * Builds the menu's settings, language, log-in, sign-up and yes/no popups as object trees under
 * one parent. MakePopup lays the common ground of dim, window and animation; small helpers then
 * add labels, buttons, fields and hints at positions measured from the window's centre. Each
 * builder hands the controls it made to its panel through setters. What a button does is left to
 * the panels, except for the toggles, whose click is wired here. Nothing is remembered between
 * calls, so a second call builds a second set.
 */
#include "Scenes/AccountPanelsBuilder.h"

#include <optional>
#include <string>

#include "Scenes/UIBuild.h"
#include "Services/Localization/NewDataLocalizedStrings.h"
#include "UI/Components/HoveredButton.h"
#include "UI/Components/LanguageButton.h"
#include "UI/Components/SliderEndDragTrigger.h"
#include "UI/Components/ToggleImageButton.h"
#include "UI/Panels/LanguageSelectPanel.h"
#include "UI/Panels/LanguageSelectPanelDataGenerator.h"
#include "UI/Panels/LoginPanel.h"
#include "UI/Panels/LoginPanelDataGenerator.h"
#include "UI/Panels/SettingsPanel.h"
#include "UI/Panels/SettingsPanelDataGenerator.h"
#include "UI/Panels/SignInPanel.h"
#include "UI/Panels/SignInPanelDataGenerator.h"
#include "UI/Panels/UseNewPlayerDataPanelDataGenerator.h"
#include "UI/Panels/YesNoPopupPanel.h"
#include "UI/UIAnimations/UIPopupAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace TulverminkRemaster::Scenes {

using namespace UIBuild;

namespace {

// Input limits, in code points: the longest e-mail address, a generous password, the user
// name's own rule.
constexpr std::size_t kEmailLimit = 254;
// Shared by the log-in field and both sign-up fields. With differing limits, a long password could
// be cut short in one place and not in another, and the entries would no longer agree.
constexpr std::size_t kPasswordLimit = 128;
// Matches the upper end of the sign-up hint, "6 to 20 characters", so the limit and the hint
// change together, translations included. The field is given no lower limit.
constexpr std::size_t kUserNameLimit = 20;

const Engine::Vector2 kCentre{0.5f, 0.5f};
const Engine::Color kWindowColor(0.16f, 0.18f, 0.24f, 1);
const Engine::Color kErrorColor(0.95f, 0.35f, 0.3f, 1);

// A popup's root over a dim that takes every touch, its window and its popup animation.
template <class Panel>
Panel* MakePopup(const char* name, Engine::RectTransform& parent, Engine::Vector2 windowSize,
                 Engine::RectTransform*& window) {
    // Panel can be any component that offers SetIsPopup and SetAnimation. The window pointer is an
    // out parameter, null in the callers until this returns, so the popup has to be made before
    // any control is placed in it.
    Engine::RectTransform* root = FullScreen(name, &parent);
    auto* panel = root->gameObject()->AddComponent<Panel>();
    panel->SetIsPopup(true);
    // The dim is an image on the root itself and the window is a child of that root, so switching
    // the root off hides both.
    Engine::Image* dim = AddImage(root, Engine::Color(0, 0, 0, 0.6f), true);
    window = Anchored("Window", root, kCentre, {0, 0}, windowSize);
    AddImage(window, kWindowColor, true);
    auto* animation = root->gameObject()->AddComponent<UI::UIPopupAnimation>();
    animation->SetParts(window->transform(), dim);
    panel->SetAnimation(animation);
    return panel;
}

// A null key skips Localize and leaves the text as given, which suits texts that are filled in at
// run time.
Engine::Text* Label(const char* name, Engine::RectTransform* parent, Engine::Vector2 position, Engine::Vector2 size,
                    const char* text, float fontSize, const char* key) {
    Engine::Text* label = AddText(Anchored(name, parent, kCentre, position, size), text, fontSize);
    return key ? Localize(label, key) : label;
}

// The key works as in Label: null keeps the given text, as for the "X" of the close button and the
// "Apple" label.
Engine::Button* Button(const char* name, Engine::RectTransform* parent, Engine::Vector2 position, Engine::Vector2 size,
                       const char* text, const char* key) {
    Engine::Button* button = MakeButton(name, parent, kCentre, position, size, text);
    return key ? Localize(button, key) : button;
}

// Keeps the button in the top right corner of a window of any size. For a 900 by 1100 window the
// centre lands at 380, 480; the button is 100 wide, so it reaches 430, 20 short of the window's
// edge at 450. The caller must pass the same size it gave MakePopup.
Engine::Button* CloseButton(Engine::RectTransform* window, Engine::Vector2 windowSize) {
    return Button("CloseButton", window, {windowSize.x / 2 - 70, windowSize.y / 2 - 70}, {100, 100}, "X", nullptr);
}

// A white field with a dark label that shows its text (or its mask) literally.
Engine::InputField* Field(const char* name, Engine::RectTransform* parent, Engine::Vector2 position,
                          std::size_t limit, bool password) {
    // The background image, the input component and the touch area share this one object; the
    // visible text is a child of it.
    Engine::RectTransform* rect = Anchored(name, parent, kCentre, position, {760, 110});
    AddImage(rect, Engine::Color::white(), true);
    auto* field = rect->gameObject()->AddComponent<Engine::InputField>();
    Engine::RectTransform* textRect = FullScreen("Text", rect);
    // The text rect is stretched over the field, so its size delta is relative: -40 leaves 720 of
    // the field's 760, a margin of 20 at each side.
    textRect->SetSizeDelta({-40, 0});
    Engine::Text* label = AddText(textRect, "", 48, Engine::Text::Alignment::MiddleLeft);
    label->SetColor(Engine::Color(0.1f, 0.1f, 0.1f, 1));
    field->SetTextComponent(label);
    field->SetCharacterLimit(limit);
    field->SetPasswordMode(password);
    return field;
}

// Starts empty and hidden. The log-in and sign-up panels get it without a key, while the settings
// popup adds one for its fixed sign-in notice.
Engine::Text* ErrorText(Engine::RectTransform* parent, Engine::Vector2 position) {
    Engine::Text* text = AddText(Anchored("ErrorText", parent, kCentre, position, {800, 80}), "", 40);
    text->SetColor(kErrorColor);
    text->gameObject()->SetActive(false);
    return text;
}

// A hint shown while its field is edited.
Engine::Text* RuleText(const char* name, Engine::RectTransform* parent, Engine::Vector2 position, const char* text,
                       const char* key) {
    // Built and localised first, then hidden. The hint has a fixed place in the window, so showing
    // it pushes no other control aside.
    Engine::Text* rule = Label(name, parent, position, {760, 60}, text, 36, key);
    rule->gameObject()->SetActive(false);
    return rule;
}

// One popup serves every question, so the title and message start empty and carry no key, while
// the two answers have fixed, localised labels.
UI::YesNoPopupPanel* BuildYesNoPopup(Engine::RectTransform& parent) {
    const Engine::Vector2 size{900, 800};
    Engine::RectTransform* window = nullptr;
    auto* panel = MakePopup<UI::YesNoPopupPanel>("YesNoPopupPanel", parent, size, window);
    // Titles and messages may carry an account's user name: shown as plain text.
    panel->SetTexts(Label("TitleText", window, {0, 280}, {820, 120}, "", 60, nullptr),
                    Label("MessageText", window, {0, 40}, {820, 320}, "", 44, nullptr));
    // C++ does not fix the order in which arguments are evaluated, so either button may be created
    // first. The layout does not depend on it: "Yes" spans -370 to -30 and "No" spans 30 to 370.
    panel->SetButtons(Button("YesButton", window, {-200, -280}, {340, 140}, "Yes", "UI_Yes"),
                      Button("NoButton", window, {200, -280}, {340, 140}, "No", "UI_No"));
    return panel;
}

// "SignIn" in the names of this popup and the next means creating an account: the button reads
// "Sign up" and uses the key UI_SignUp. "Login" is the entry for an existing account.
UI::LoginPanel* BuildLoginPanel(Engine::RectTransform& parent) {
    const Engine::Vector2 size{900, 1100};
    Engine::RectTransform* window = nullptr;
    auto* panel = MakePopup<UI::LoginPanel>("LoginPanel", parent, size, window);
    panel->SetCloseButton(CloseButton(window, size));
    Label("Title", window, {0, 440}, {700, 110}, "Log in", 64, "UI_LoginTitle");
    Label("EmailLabel", window, {0, 320}, {760, 60}, "E-mail", 40, "UI_Email");
    Engine::InputField* email = Field("EmailInputField", window, {0, 240}, kEmailLimit, false);
    Label("PasswordLabel", window, {0, 140}, {760, 60}, "Password", 40, "UI_Password");
    Engine::InputField* password = Field("PasswordInputField", window, {0, 60}, kPasswordLimit, true);
    // Both arguments have the same type, so a swap would compile and hand the panel the masked
    // field as the e-mail.
    panel->SetFields(email, password);
    // The error line takes the space from -90 to -10, between the password field, which ends at 5,
    // and the button, which begins at -130.
    panel->SetErrorText(ErrorText(window, {0, -50}));
    panel->SetButtons(Button("LoginButton", window, {0, -200}, {500, 140}, "Log in", "UI_Login"),
                      Button("SignInButton", window, {0, -380}, {500, 120}, "Sign up", "UI_SignUp"));
    return panel;
}

UI::SignInPanel* BuildSignInPanel(Engine::RectTransform& parent) {
    const Engine::Vector2 size{900, 1500};
    Engine::RectTransform* window = nullptr;
    auto* panel = MakePopup<UI::SignInPanel>("SignInPanel", parent, size, window);
    panel->SetCloseButton(CloseButton(window, size));
    Label("Title", window, {0, 640}, {700, 110}, "Sign up", 64, "UI_SignUpTitle");
    Label("EmailLabel", window, {0, 540}, {760, 60}, "E-mail", 40, "UI_Email");
    Engine::InputField* email = Field("EmailInputField", window, {0, 465}, kEmailLimit, false);
    Label("UsernameLabel", window, {0, 370}, {760, 60}, "User name", 40, "UI_UserName");
    Engine::InputField* username = Field("UsernameInputField", window, {0, 295}, kUserNameLimit, false);
    // The hint's box runs from 185 to 245 and the password label below it starts at 170, so the
    // space between field and label is reserved for the hint even while it is hidden.
    Engine::Text* userRules = RuleText("UserRulesText", window, {0, 215}, "6 to 20 characters", "UI_UserNameHint");
    Label("PasswordLabel", window, {0, 140}, {760, 60}, "Password", 40, "UI_Password");
    Engine::InputField* password = Field("PasswordInputField", window, {0, 65}, kPasswordLimit, true);
    Engine::Text* passwordRules =
        RuleText("PasswordRulesText", window, {0, -15}, "At least 6 characters", "UI_PasswordRules");
    Label("PasswordSecondLabel", window, {0, -90}, {760, 60}, "Password again", 40, "UI_PasswordAgain");
    // Built with the same limit and mask as the first password field, so that both accept the same
    // input.
    Engine::InputField* second = Field("PasswordSecondInputField", window, {0, -165}, kPasswordLimit, true);
    // Four pointers of one type: the order e-mail, user name, password, repeated password is not
    // checked by the compiler. The same goes for the two hints in the next call.
    panel->SetFields(email, username, password, second);
    panel->SetRuleTexts(userRules, passwordRules);
    panel->SetErrorText(ErrorText(window, {0, -260}));
    // Mirrors the log-in popup: here the sign-up button is the taller, upper one and the log-in
    // button is the way across to the other popup.
    panel->SetButtons(Button("SignInButton", window, {0, -420}, {500, 140}, "Sign up", "UI_SignUp"),
                      Button("LoginButton", window, {0, -600}, {500, 120}, "Log in", "UI_Login"));
    return panel;
}

// Image, toggle and button share one object. The image takes the touch, the button turns it into a
// click, and the toggle swaps the picture.
UI::ToggleImageButton* Toggle(const char* name, Engine::RectTransform* parent, Engine::Vector2 position) {
    Engine::RectTransform* rect = Anchored(name, parent, kCentre, position, {160, 80});
    Engine::Image* image = AddImage(rect, Engine::Color::white(), true, "sprites/ui/toggle_off.png");
    auto* toggle = rect->gameObject()->AddComponent<UI::ToggleImageButton>();
    // The picture for "on" comes first and the one for "off" second. The image was created with
    // the "off" picture, so that is what shows until the toggle changes it.
    toggle->SetParts(Engine::AssetReference{"sprites/ui/toggle_on.png"}, Engine::AssetReference{"sprites/ui/toggle_off.png"},
                     image);
    auto* button = rect->gameObject()->AddComponent<Engine::Button>();
    // The lambda keeps a plain pointer to the toggle. That holds because toggle and button are
    // components of the same object and go away with it.
    button->onClick().AddListener(*toggle, [toggle] { toggle->PressToggle(); });
    return toggle;
}

// Volumes run from 0 to 1 in fractions, not whole numbers.
Engine::Slider* VolumeSlider(const char* name, Engine::RectTransform* parent, Engine::Vector2 position) {
    // The image on this rect is the track; AddSliderFill then adds the coloured part that follows
    // the value.
    Engine::RectTransform* rect = Anchored(name, parent, kCentre, position, {420, 60});
    AddImage(rect, Engine::Color(0.4f, 0.42f, 0.5f, 1), true);
    auto* slider = rect->gameObject()->AddComponent<Engine::Slider>();
    slider->SetMinValue(0);
    slider->SetMaxValue(1);
    AddSliderFill(slider, Engine::Color(0.3f, 0.7f, 0.95f, 1), 6);
    return slider;
}

// Controls are gathered in one struct and handed over in a single call at the end. The rows for
// the logged-in and the logged-out state are both built here, and the panel receives their parent
// objects so that it can switch whole rows.
UI::SettingsPanel* BuildSettingsPanel(Engine::RectTransform& parent) {
    const Engine::Vector2 size{960, 1640};
    Engine::RectTransform* window = nullptr;
    auto* panel = MakePopup<UI::SettingsPanel>("SettingsPanel", parent, size, window);
    UI::SettingsPanel::Controls c;
    c.closeButton = CloseButton(window, size);
    Label("Title", window, {0, 720}, {700, 110}, "Settings", 64, "UI_Settings");

    Label("MusicLabel", window, {-300, 580}, {260, 80}, "Music", 44, "UI_Music");
    c.musicButton = Toggle("MusicButton", window, {-80, 580});
    c.musicVolume = VolumeSlider("MusicVolume", window, {240, 580});
    Label("SfxLabel", window, {-300, 460}, {260, 80}, "Sounds", 44, "UI_Sfx");
    c.sfxButton = Toggle("SfxButton", window, {-80, 460});
    c.sfxVolume = VolumeSlider("SfxVolume", window, {240, 460});
    // Only the sounds slider gets an end-of-drag trigger; the music slider has none. The trigger
    // sits on the slider's object and has to be bound to it explicitly.
    c.sfxEventTrigger = c.sfxVolume->gameObject()->AddComponent<UI::SliderEndDragTrigger>();
    c.sfxEventTrigger->BindTo(*c.sfxVolume);

    Label("LanguageLabel", window, {-200, 340}, {400, 80}, "Language", 44, "UI_Language");
    Engine::RectTransform* flag = Anchored("LanguageButton", window, kCentre, {200, 340}, {150, 100});
    // The English flag is just the starting picture. LanguageButton receives the image below and
    // can replace it with the flag of another language.
    Engine::Image* flagImage = AddImage(flag, Engine::Color::white(), true, "sprites/flags/en.png");
    flag->gameObject()->AddComponent<Engine::Button>();
    c.languageButton = flag->gameObject()->AddComponent<UI::LanguageButton>();
    c.languageButton->SetImage(flagImage);

    // Logged out: e-mail login and sign-up, then the game-service sign-in with its notice.
    Engine::RectTransform* loginSignIn = Anchored("LoginSignInPanel", window, kCentre, {0, 150}, {900, 200});
    // This row covers heights 50 to 250, the same area as the user name and log-out rows further
    // down, and the store row likewise overlaps the player id row. The two states are therefore
    // meant to be shown one at a time, by switching the parent objects stored here.
    c.loginSignInPanel = loginSignIn->gameObject();
    c.loginButton = Button("LoginButton", loginSignIn, {-220, 0}, {400, 130}, "Log in", "UI_Login");
    c.signInButton = Button("SignInButton", loginSignIn, {220, 0}, {400, 130}, "Sign up", "UI_SignUp");
    Engine::RectTransform* store = Anchored("StoreLoginParent", window, kCentre, {0, -60}, {900, 220});
    c.storeLoginParent = store->gameObject();
    c.androidSignInButton =
        Button("AndroidSignInButton", store, {0, 30}, {840, 130}, "Game service sign-in", "UI_GameServiceSignIn");
    // Takes the same spot as the game-service button above, so only one of the two can be shown at
    // a time. This one starts hidden.
    c.appleSignInButton = Button("AppleSignInButton", store, {0, 30}, {640, 130}, "Apple", nullptr);
    c.appleSignInButton->gameObject()->SetActive(false);
    // ErrorText returns the line empty and hidden; Localize adds the key and leaves it hidden
    // until the panel shows it.
    c.errorWhileSigningInText = Localize(ErrorText(store, {0, -80}), "UI_SignInError");

    // Logged in: the user name, log out and account deletion; the player id with its copy button.
    Engine::RectTransform* nameRow = Anchored("UsernameRow", window, kCentre, {0, 200}, {900, 100});
    c.usernameText = AddText(FullScreen("UsernameText", nameRow), "", 48);
    Engine::RectTransform* logoutRow = Anchored("LogoutRow", window, kCentre, {0, 60}, {900, 140});
    c.logoutButton = Button("LogoutButton", logoutRow, {-220, 0}, {400, 130}, "Log out", "UI_Logout");
    c.deleteAccountButton =
        Button("DeleteAccountButton", logoutRow, {220, 0}, {400, 130}, "Delete account", "UI_DeleteAccount");
    // The logged-in state is two separate rows, so this member takes both objects and the panel
    // has to switch them together.
    c.logoutPanel = {nameRow->gameObject(), logoutRow->gameObject()};
    Engine::RectTransform* idRow = Anchored("PlayerIDParent", window, kCentre, {0, -120}, {900, 120});
    c.playerIDParent = idRow->gameObject();
    Localize(AddText(Anchored("PlayerIDLabel", idRow, kCentre, {-330, 0}, {220, 100}), "Player ID", 40), "UI_PlayerId");
    c.playerIDText = AddText(Anchored("PlayerIDText", idRow, kCentre, {20, 0}, {460, 100}), "", 40);
    c.copyPlayerIDButton = Button("CopyPlayerIDButton", idRow, {350, 0}, {180, 100}, "Copy", "UI_Copy");

    // The three information buttons are 110 tall and 130 apart, which leaves gaps of 20. The last
    // one ends at -715, inside the window's lower edge at -820.
    c.contactButton = Button("ContactButton", window, {0, -400}, {760, 110}, "Help", "UI_Contact");
    c.kvkkButton = Button("KvkkButton", window, {0, -530}, {760, 110}, "Data protection", "UI_Kvkk");
    c.privacyPolicyButton =
        Button("PrivacyPolicyButton", window, {0, -660}, {760, 110}, "Privacy policy", "UI_PrivacyPolicy");
    // Comes last, because the struct is complete only now. A control added to the popup later has
    // to be assigned before this call.
    panel->SetControls(c);
    return panel;
}

// Starts from an ordinary localised button and adds a flag and a highlight as children, so the
// click still belongs to the button while HoveredButton handles the highlight alone.
UI::HoveredButton* LanguageChoice(const char* name, Engine::RectTransform* parent, Engine::Vector2 position,
                                  const char* flag, const char* text, const char* key) {
    Engine::Button* button = Button(name, parent, position, {600, 150}, text, key);
    Engine::RectTransform* rect = button->rectTransform();
    // Anchored to the middle of the button's left edge rather than its centre, so the flag stays
    // at that edge if the button's width changes. It takes no touches, leaving them to the button.
    AddImage(Anchored("Flag", rect, {0, 0.5f}, {20, 0}, {120, 80}), Engine::Color::white(), false, flag);
    Engine::RectTransform* hover = FullScreen("Hover", rect);
    // Stretched over the button and 16 larger each way: a 600 by 150 button gets a 616 by 166
    // highlight, a rim of 8 on every side.
    hover->SetSizeDelta({16, 16});
    AddImage(hover, Engine::Color(1, 0.85f, 0.2f, 0.35f), false);
    auto* hovered = rect->gameObject()->AddComponent<UI::HoveredButton>();
    hovered->SetHover(hover->gameObject());
    return hovered;
}

UI::LanguageSelectPanel* BuildLanguageSelectPanel(Engine::RectTransform& parent) {
    const Engine::Vector2 size{800, 700};
    Engine::RectTransform* window = nullptr;
    auto* panel = MakePopup<UI::LanguageSelectPanel>("LanguageSelectPanel", parent, size, window);
    Label("Title", window, {0, 250}, {600, 110}, "Language", 60, "UI_Language");
    // The order is close, English, Turkish. The two language buttons have the same type, so
    // swapping them compiles and would make each flag choose the other language.
    panel->SetButtons(CloseButton(window, size),
                      LanguageChoice("EnglishButton", window, {0, 60}, "sprites/flags/en.png", "English", "Lang_English"),
                      LanguageChoice("TurkishButton", window, {0, -140}, "sprites/flags/tr.png", "Türkçe", "Lang_Turkish"));
    return panel;
}

}  // namespace

// The popups are created under the parent in this order, with the yes/no question last. Where
// siblings are drawn in order of creation, it lies over the popup that asked it, so keep it at the
// end.
AccountPanels BuildAccountPanels(Engine::RectTransform& parent) {
    AccountPanels built;
    built.settingsPanel = BuildSettingsPanel(parent);
    built.languageSelectPanel = BuildLanguageSelectPanel(parent);
    built.loginPanel = BuildLoginPanel(parent);
    built.signInPanel = BuildSignInPanel(parent);
    built.yesNoPopupPanel = BuildYesNoPopup(parent);
    return built;
}

}  // namespace TulverminkRemaster::Scenes
