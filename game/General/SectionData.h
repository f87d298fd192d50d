#pragma once
#include <string>
#include <utility>

namespace TulverminkRemaster::General {

// The authored data of one track section; one asset per section file. The derived obstacle and
// environment sections add their element lists.
class SectionData {
public:
    virtual ~SectionData() = default;

    // Grid cells the section occupies, never below 1: a stored value below 1 reads as 1.
    int GridAmount() const;
    // A value below 2 stores 1.
    void SetGridAmount(int gridAmount);

    // The file the section was read from, relative to the assets folder; messages name it.
    const std::string& SourcePath() const { return _sourcePath; }
    void SetSourcePath(std::string sourcePath) { _sourcePath = std::move(sourcePath); }

    template <class V>
    void VisitMembers(V& v) {
        v("_gridAmount", _gridAmount);
    }

protected:
    int _gridAmount = 0;
    std::string _sourcePath;
};

}  // namespace TulverminkRemaster::General
