#pragma once

namespace TulverminkRemaster::General {

// Builds and tears down the elements of one placed section from its data. A plain object owned by
// the live section record of the streaming.
template <class TData>
class SectionSpawner {
public:
    explicit SectionSpawner(const TData* sectionData) : _sectionData(sectionData) {}
    virtual ~SectionSpawner() = default;
    SectionSpawner(const SectionSpawner&) = delete;
    SectionSpawner& operator=(const SectionSpawner&) = delete;

    // The section's data asset; assets live for the whole process.
    const TData* SectionData() const { return _sectionData; }

    virtual void InstantiateSection() = 0;
    virtual void DestroySection() = 0;

protected:
    const TData* _sectionData;
};

}  // namespace TulverminkRemaster::General
