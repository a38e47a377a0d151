#include "ui/PagePlayVSComputer.h"

#include "core/Animations.h"
#include "runtime/SceneObject.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Selectable.h"
#include "runtime/ui/Toggle.h"
#include "ui/SceneMainMenu.h"

namespace {
int cntShownCopies = 0;
}

bool PagePlayVSComputer::IsPageShown() { return SceneMainMenu::instance && cntShownCopies > 0; }

void PagePlayVSComputer::Show() {
    rt::SceneObject* page = GetSceneObject();
    if (!page) return;
    Game::ToggleScreenAutoRotation();
    page->SetActive(true);
    if (!isPageShown) ++cntShownCopies;
    isPageShown = true;
    rt::Handle<PagePlayVSComputer> self(this);
    auto shown = [self] {
        if (!self || !SceneMainMenu::instance) return;
        for (auto* copy : {&SceneMainMenu::instance->portrait_btnBack, &SceneMainMenu::instance->landscape_btnBack})
            if (*copy) (*copy)->SetInteractable(true);
        self->FocusOnDefaultButton();
    };
    if (page->ActiveInHierarchy()) Animations::AnimateObject(page, 1, Animations::Property::ALPHA, MOVE_SPEED, shown);
    else shown();
}

void PagePlayVSComputer::Hide(ChessUtils::Callback onCompleteCallback) {
    rt::SceneObject* page = GetSceneObject();
    if (!page) return;
    rt::Handle<PagePlayVSComputer> self(this);
    auto hidden = [self, onCompleteCallback] {
        if (!self) return;
        if (self->isPageShown) --cntShownCopies;
        self->isPageShown = false;
        self->GetSceneObject()->SetActive(false);
        if (onCompleteCallback) onCompleteCallback();
        Game::ToggleScreenAutoRotation();
    };
    if (page->ActiveInHierarchy()) Animations::AnimateObject(page, 0, Animations::Property::ALPHA, MOVE_SPEED, hidden);
    else hidden();
}

void PagePlayVSComputer::FocusOnDefaultButton() {
    rt::SceneObject* page = GetSceneObject();
    if (!page || !page->ActiveInHierarchy() || !btnPlay || !btnPlay->GetSceneObject()->ActiveInHierarchy()) return;
    btnPlay->Select();
}

void PagePlayVSComputer::OnDestroy() {
    if (isPageShown) --cntShownCopies;
    isPageShown = false;
}
