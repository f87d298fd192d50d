#pragma once

namespace TulverminkRemaster::UI {

// Which parts of the loading screen show: the splash at first start, or the loading text and the
// third logo between scenes. Each preset read builds a new record.
struct LoadingScreenPanelData {
    bool ShowLoadingText = false;
    bool ShowMarbeckIcon = false;
    bool ShowTessorIcon = false;
    bool ShowMarbeckOriginalIcon = false;

    static LoadingScreenPanelData StartScreenPanelData() { return {true, true, true, false}; }
    static LoadingScreenPanelData NormalScreenPanelData() { return {true, false, false, true}; }
};

}  // namespace TulverminkRemaster::UI
