/*
 * Declares the row that shows one mission. Its creator hands over the row's objects once through
 * Parts, and each later Initialize call shows a record in them. The row holds no copy of the
 * record and makes no decision about the claim: a click just runs the action it was given.
 */
#pragma once
#include <vector>

#include "UI/Action.h"
#include "UI/Panels/MainMenu/TaskPanelContentData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/AssetReference.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace Engine

namespace TulverminkRemaster::UI {

// One row of the tasks panel: the mission's icon, description, progress and reward, and the
// claim button, which belongs with the objects shown only for a completed mission.
class TaskComponent : public Engine::Component {
public:
    // Plain pointers used only to carry the references into SetParts, which wraps each in a Ref.
    // Any of them may stay null, and that piece of the row is then not filled.
    struct Parts {
        Engine::Image* taskImage = nullptr;
        Engine::Text* taskDescription = nullptr;
        Engine::Text* taskReward = nullptr;
        Engine::Button* taskClaimReward = nullptr;
        Engine::Slider* taskProgress = nullptr;
        Engine::Text* taskProgressText = nullptr;
        Engine::Text* taskGoalText = nullptr;
        Engine::Image* taskRewardImage = nullptr;
        // Active only while the shown mission is completed.
        std::vector<Engine::GameObject*> taskCompletedObjects;
        // Active only while the shown mission is not completed.
        std::vector<Engine::GameObject*> taskUncompleteObjects;
    };
    // Call this before Initialize, which writes only to the parts stored at that moment and does
    // not fill parts that arrive later.
    void SetParts(const Parts& parts);

    // Shows the record and binds the claim button to `claimRewardAction` alone.
    void Initialize(const TaskPanelContentData& task, Action claimRewardAction);

    // This accessor and those below return null when the part was never set, so callers need to
    // test the result.
    Engine::Button* ClaimButton() const { return _taskClaimReward.Get(); }
    Engine::Slider* ProgressSlider() const { return _taskProgress.Get(); }
    Engine::Text* DescriptionText() const { return _taskDescription.Get(); }
    Engine::Text* RewardText() const { return _taskReward.Get(); }
    Engine::Text* ProgressText() const { return _taskProgressText.Get(); }
    Engine::Text* GoalText() const { return _taskGoalText.Get(); }
    Engine::Image* RewardImage() const { return _taskRewardImage.Get(); }
    Engine::Image* TaskImage() const { return _taskImage.Get(); }

private:
    Engine::Ref<Engine::Image> _taskImage;
    Engine::Ref<Engine::Text> _taskDescription;
    Engine::Ref<Engine::Text> _taskReward;
    Engine::Ref<Engine::Button> _taskClaimReward;
    Engine::Ref<Engine::Slider> _taskProgress;
    Engine::Ref<Engine::Text> _taskProgressText;
    Engine::Ref<Engine::Text> _taskGoalText;
    Engine::Ref<Engine::Image> _taskRewardImage;
    // The two reward icons are fixed here and not passed in Parts, so every row uses the same
    // pair. Initialize picks one by the record's award type.
    Engine::AssetReference _coinSprite{"sprites/icons/coin.png"};
    Engine::AssetReference _gemSprite{"sprites/icons/gem.png"};
    // Both lists are switched together on each Initialize, one with the completed flag and the
    // other with its opposite.
    std::vector<Engine::Ref<Engine::GameObject>> _taskCompletedObjects;
    std::vector<Engine::Ref<Engine::GameObject>> _taskUncompleteObjects;
};

}  // namespace TulverminkRemaster::UI
