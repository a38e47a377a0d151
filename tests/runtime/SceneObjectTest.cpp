// Scene objects: lookup, activation callbacks, handles after Destroy, clones, scene loads.
#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "runtime/SceneManager.h"
#include "runtime/SceneObject.h"

namespace rt {
namespace {

// Records its callbacks into a shared journal as "name:Callback".
struct Journal : Behaviour {
    std::vector<std::string>* log = nullptr;
    explicit Journal(std::vector<std::string>* l) : log(l) {}
    void Note(const char* what) { log->push_back(GetSceneObject()->Name() + ":" + what); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

struct Counter : Behaviour {
    int updates = 0;
    int value = 0;
    void Update() override { ++updates; }
};

struct Marker : Component {
    std::string label;
};

class SceneObjectTest : public test::RuntimeFixture {
protected:
    std::vector<std::string> log;
};

TEST_F(SceneObjectTest, FindsByPathNameAndTagAtAnyDepth) {
    auto* canvas = SceneObject::Create("Canvas");
    auto* menu = SceneObject::Create("Menu", canvas);
    auto* play = SceneObject::Create("Play", menu);
    auto* hidden = SceneObject::Create("Hidden", menu);
    play->SetTag("actor");
    hidden->SetTag("actor");
    auto* deep = SceneObject::Create("Deep", hidden);
    deep->SetTag("actor");
    hidden->SetActive(false);

    EXPECT_EQ(canvas->Find("Menu/Play"), play);
    EXPECT_EQ(canvas->Find("Menu/Hidden/Deep"), deep) << "relative lookup includes inactive objects";
    EXPECT_EQ(canvas->Find("Menu/Nothing"), nullptr);
    EXPECT_EQ(SceneObject::FindByName("Canvas/Menu/Play"), play);
    EXPECT_EQ(SceneObject::FindByName("Play"), play);
    EXPECT_EQ(SceneObject::FindByName("Deep"), nullptr) << "global lookup sees active objects only";
    EXPECT_EQ(SceneObject::FindObjectsWithTag("actor"), std::vector<SceneObject*>{play});
    EXPECT_EQ(canvas->FindChildrenWithTag("actor"), (std::vector<SceneObject*>{play, hidden, deep}));
    EXPECT_TRUE(play->FindChildrenWithTag("actor").empty());
    EXPECT_EQ(play->Path(), "Canvas/Menu/Play");
}

TEST_F(SceneObjectTest, DestroyedObjectReadsAsGoneAndItsUpdateNeverRunsAgain) {
    auto* object = SceneObject::Create("Piece");
    auto* counter = object->AddComponent<Counter>();
    auto* child = SceneObject::Create("Label", object);
    Handle<SceneObject> objectHandle = object;
    Handle<Counter> counterHandle = counter;
    Handle<SceneObject> childHandle = child;
    Frames(2);
    EXPECT_EQ(counter->updates, 2);

    SceneObject::Destroy(object);
    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(counterHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_EQ(counterHandle.Get(), nullptr);
    EXPECT_EQ(SceneObject::FindByName("Piece"), nullptr);
    Frames(3);
    EXPECT_FALSE(objectHandle);
    EXPECT_TRUE(SceneObject::Roots().empty());
}

TEST_F(SceneObjectTest, DestroyingOneBehaviourStopsOnlyIt) {
    auto* object = SceneObject::Create("Board");
    auto* a = object->AddComponent<Counter>();
    auto* b = object->AddComponent<Counter>();
    Frames(1);
    SceneObject::Destroy(a);
    Handle<Counter> aHandle = a;
    EXPECT_FALSE(aHandle);
    Frames(2);
    EXPECT_EQ(b->updates, 3);
    EXPECT_EQ(object->GetComponents<Counter>(), std::vector<Counter*>{b});
}

TEST_F(SceneObjectTest, CallbacksFollowActivationAndDestruction) {
    auto* parent = SceneObject::Create("P");
    parent->SetActive(false);
    auto* child = SceneObject::Create("C", parent);
    child->AddComponent<Journal>(&log);
    EXPECT_TRUE(log.empty()) << "no Awake while the hierarchy is inactive";
    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"C:Awake", "C:OnEnable"}));
    log.clear();
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"C:Start", "C:Update"}));
    log.clear();
    parent->SetActive(false);
    Frames(1);
    parent->SetActive(true);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"C:OnDisable", "C:OnEnable", "C:Update"})) << "Start runs once";
    log.clear();
    SceneObject::Destroy(parent);
    EXPECT_TRUE(log.empty()) << "teardown waits for the end of the frame";
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"C:OnDisable", "C:OnDestroy"}));
}

TEST_F(SceneObjectTest, DisabledBehaviourIsAwakenedButNotStarted) {
    auto* object = SceneObject::Create("O");
    object->SetActive(false);
    auto* journal = object->AddComponent<Journal>(&log);
    journal->SetEnabled(false);
    object->SetActive(true);
    Frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"O:Awake"});
    journal->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"O:Awake", "O:OnEnable", "O:Start", "O:Update"}));
}

TEST_F(SceneObjectTest, ComponentLookupInChildrenSkipsInactiveUnlessAsked) {
    auto* root = SceneObject::Create("Root");
    auto* off = SceneObject::Create("Off", root);
    off->SetActive(false);
    auto* offMarker = off->AddComponent<Marker>();
    auto* on = SceneObject::Create("On", root);
    auto* onMarker = on->AddComponent<Marker>();
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), onMarker);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), offMarker);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 2u);
    EXPECT_EQ(root->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(onMarker->GetComponent<Marker>(), onMarker);
}

TEST_F(SceneObjectTest, InstantiateClonesTheSubtreeWithItsCopyableComponents) {
    auto* original = SceneObject::Create("Row");
    original->SetTag("row");
    original->SetLayer(SceneObject::NameToLayer("Selectable"));
    original->AddComponent<Marker>()->label = "first";
    auto* cell = SceneObject::Create("Cell", original);
    cell->AddComponent<Counter>()->value = 7;
    auto* off = SceneObject::Create("Off", original);
    off->SetActive(false);

    auto* parent = SceneObject::Create("List");
    auto* copy = SceneObject::Instantiate(*original, parent);
    ASSERT_NE(copy, original);
    EXPECT_EQ(copy->Parent(), parent);
    EXPECT_EQ(copy->Tag(), "row");
    EXPECT_EQ(SceneObject::LayerToName(copy->Layer()), "Selectable");
    EXPECT_EQ(copy->GetComponent<Marker>()->label, "first");
    ASSERT_NE(copy->Find("Cell"), nullptr);
    auto* copiedCounter = copy->Find("Cell")->GetComponent<Counter>();
    EXPECT_EQ(copiedCounter->value, 7);
    EXPECT_FALSE(copy->Find("Off")->ActiveSelf());
    Frames(1);
    EXPECT_EQ(copiedCounter->updates, 1) << "the clone's behaviours run";
    copy->GetComponent<Marker>()->label = "changed";
    EXPECT_EQ(original->GetComponent<Marker>()->label, "first");

    SceneObject::Template rowTemplate = [](SceneObject* p) {
        auto* row = SceneObject::Create("Built", p);
        SceneObject::Create("Child", row);
        return row;
    };
    auto* built = SceneObject::Instantiate(rowTemplate, parent);
    EXPECT_EQ(parent->Find("Built/Child")->Parent(), built);
}

TEST_F(SceneObjectTest, LayersAreNamedFromTheProjectSet) {
    EXPECT_EQ(SceneObject::NameToLayer("Default"), 0);
    EXPECT_GT(SceneObject::NameToLayer("Selectable"), 0);
    EXPECT_EQ(SceneObject::NameToLayer("Nonexistent"), -1);
    EXPECT_EQ(SceneObject::LayerToName(-1), "");
    EXPECT_EQ(SceneObject::LayerToName(99), "");
    EXPECT_EQ(SceneObject::Create("Fresh")->Layer(), 0);
}

TEST_F(SceneObjectTest, SetParentMovesActivationWithTheObject) {
    auto* off = SceneObject::Create("Off");
    off->SetActive(false);
    auto* object = SceneObject::Create("Mover");
    object->AddComponent<Journal>(&log);
    log.clear();
    object->SetParent(off);
    EXPECT_FALSE(object->ActiveInHierarchy());
    EXPECT_EQ(log, std::vector<std::string>{"Mover:OnDisable"});
    off->SetParent(object);  // a cycle is refused
    EXPECT_EQ(off->Parent(), nullptr);
    EXPECT_TRUE(HasLog(LogLevel::ERROR, "descendant"));
}

struct Survivor : Behaviour {
    int starts = 0;
    void Start() override { ++starts; }
};

TEST_F(SceneObjectTest, LoadSceneReplacesTheSceneAtFrameEndAndKeepsSurvivors) {
    std::vector<std::string> loaded;
    auto subscription = SceneManager::SceneLoaded().Subscribe([&](const std::string& name) { loaded.push_back(name); });
    SceneManager::RegisterScene("MainMenu", [this] { SceneObject::Create("Menu")->AddComponent<Journal>(&log); });
    SceneManager::RegisterScene("Play", [this] { SceneObject::Create("Board")->AddComponent<Journal>(&log); });
    auto* observer = SceneObject::Create("Application State Observer");
    SceneObject::DontDestroyOnLoad(observer);
    observer->AddComponent<Survivor>();

    SceneManager::LoadScene("MainMenu");
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "MainMenu");
    EXPECT_EQ(log, (std::vector<std::string>{"Menu:Awake", "Menu:OnEnable"})) << "Start waits for the next frame";
    log.clear();
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Menu:Start", "Menu:Update"}));
    log.clear();

    SceneManager::LoadScene("Play");
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Menu:Update", "Menu:OnDisable", "Menu:OnDestroy", "Board:Awake", "Board:OnEnable"}));
    EXPECT_EQ(SceneObject::FindByName("Menu"), nullptr);
    EXPECT_NE(SceneObject::FindByName("Board"), nullptr);
    ASSERT_NE(SceneObject::FindByName("Application State Observer"), nullptr);
    EXPECT_EQ(observer->GetComponent<Survivor>()->starts, 1);
    EXPECT_EQ(loaded, (std::vector<std::string>{"MainMenu", "Play"}));

    SceneManager::LoadScene("Nowhere");
    EXPECT_TRUE(HasLog(LogLevel::ERROR, "Nowhere"));
    EXPECT_FALSE(SceneManager::IsLoadPending());
}

}  // namespace
}  // namespace rt
