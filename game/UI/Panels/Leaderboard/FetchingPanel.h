#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "UI/UIManagers/MenuUIManager.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/task/Task.h"
#include "engine/task/Tasks.h"

namespace TulverminkRemaster::UI {

// The record of a panel that fetches its content when it opens: no content, but how to fetch it
// and where it goes. The event is shared between the panel and the fetch, so the panel can drop a
// reply still on its way by clearing it.
template <class TContent>
struct FetchingPanelData {
    using Content = TContent;
    using Fetched = Engine::Event<const TContent&>;

    // Starts the fetch, bound to `owner`: once the owner is gone the fetch never resumes.
    std::function<void(const Engine::Object& owner)> TryFetchData;
    std::shared_ptr<Fetched> OnDataFetched = std::make_shared<Fetched>();
};

// A live record whose fetch is `start(event)`, a task run on the owner the panel hands over.
template <class TData, class Start>
TData MakeFetchingRecord(Start start) {
    TData data;
    // A weak hold: the record need not keep its own event alive, the panel and the fetch do.
    std::weak_ptr<typename TData::Fetched> fetched = data.OnDataFetched;
    data.TryFetchData = [fetched, start = std::move(start)](const Engine::Object& owner) {
        if (std::shared_ptr<typename TData::Fetched> event = fetched.lock())
            Engine::Tasks::Run(owner, start(std::move(event)));
    };
    return data;
}

// The panel's side of an opening: it stops listening to the record it held (only the latest
// opening's fetch fills the panel), keeps `next`, listens to it as `owner` and starts its fetch.
template <class TData, class Handler>
void ListenAndFetch(TData& held, const TData& next, const Engine::Object& owner, Handler handler) {
    if (held.OnDataFetched && held.OnDataFetched != next.OnDataFetched) held.OnDataFetched->Clear();
    held = next;
    if (held.OnDataFetched) held.OnDataFetched->Subscribe(owner, std::move(handler));
    if (held.TryFetchData) held.TryFetchData(owner);
}

// A close: a reply that comes later is dropped, then the menu hides the panel.
template <class TData>
void DetachAndHide(TData& held, UIPanelBase& panel, const char* who) {
    if (held.OnDataFetched) held.OnDataFetched->Clear();
    if (MenuUIManager* manager = MenuUIManager::Instance())
        manager->HidePanel(panel);
    else
        Engine::Debug::LogError(std::string(who) + " has no MenuUIManager to close it");
}

}  // namespace TulverminkRemaster::UI
