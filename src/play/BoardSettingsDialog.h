// The board settings of the play scene: the 3D board, sound effects and the move line as
// toggles, the next design and the next rotation as buttons. Opening sets the toggles without
// their callbacks; each change is stored and the preferences saved at once.
#pragma once

#include "runtime/Object.h"
#include "ui/ModalDialog.h"

namespace rt {
class Button;
class SceneObject;
class Toggle;
}  // namespace rt

class BoardSettingsDialog : public ModalDialog {
public:
    rt::Handle<rt::Toggle> cb3DBoard, cbEnableAudioEffects, cbShowMovesHistory;
    rt::Handle<rt::Button> btnChangeBoardDesign, btnRotateBoard;

    // Builds one copy under a layer (not initialised; the play scene calls Init).
    static BoardSettingsDialog* Create(rt::SceneObject* layer, bool landscape);

    void Init() override;
    void Open();

    void Cb3DBoard_ValueChanged(bool isChecked);
    void CbEnableAudioEffects_ValueChanged(bool isChecked);
    void CbShowMovesHistory_ValueChanged(bool isChecked);
    void BtnChangeBoardDesign_Click();
    void BtnRotateBoard_Click();
};
