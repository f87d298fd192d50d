#pragma once
#include <cstdint>
#include <string>

namespace TulverminkRemaster::Services {

// What the ban notice shows: the time left (ticks of 100 ns, negative once the ban has ended)
// and the backend's reason as sent.
struct BanPanelData {
    std::int64_t BanTime = 0;
    std::string Reason;
};

// The ban notice as the ban check sees it; the notice panel implements it.
class IBanPanel {
public:
    virtual ~IBanPanel() = default;
    virtual void InitializeScreen(const BanPanelData& data) = 0;
};

}  // namespace TulverminkRemaster::Services
