#pragma once
// A choice: one button per choice text, each with its cost badge. A button reports its callback
// index (set on the template) when pressed; pressing applies the ticket rules and continues the
// story with that index. The buttons stand in one column of equal width and pulse while the
// cell is in view.
#include <string>
#include <vector>

#include "engine/node/Geometry.h"
#include "engine/platform/RenderDevice.h"
#include "game/story/ChatCellView.h"

namespace engine::ui {
class Button;
}

namespace vantor::ui {

class SelectCellCost;

class SelectCell : public ChatCellView {
 public:
  // One choice button of the template: its nodes and the index it reports.
  struct ChoiceButton {
    engine::ui::Button* button = nullptr;  // on the button's node; its Image is the button picture
    engine::Node* label = nullptr;         // the text's node
    SelectCellCost* cost = nullptr;
    int callBackIndex = 0;
  };

  float defaultAnchorPositionX = 0;
  float maxTextWidth = 800;
  float contentPaddingHeight = 48;
  std::vector<ChoiceButton> buttons;
  engine::Vec2 textPadding{192, 72};
  bool m_nbsp = false;
  engine::Color buttonColor{88, 118, 226, 255};  // the button picture's normal colour
  EventCallBack m_ActionCB;
  int selectId = -1;
  int m_ChatData = 0;  // the choice record's chat id
  std::vector<int> m_costList;

  void Initialize(ChatUIComponent* component) override;
  void SetData(int index, float& height) override;
  void SetEventCallBack(EventCallBack cb) override { m_ActionCB = std::move(cb); }
  void OnVisibilityChanged() override;

  // A button reporting selectIndex was pressed.
  void OnClick(int selectIndex);
  void DoOnInterstitialAdClosed();
  int GetCostByButtonCallBackIndex(int _type, int _btn_index) const;
  // The colour a button pulses from: its own colour lifted towards white.
  static engine::Color PulseHighlight(engine::Color c);

 private:
  float LayoutButton(size_t i, const std::string& text, float y);
  void SetPressable(bool on);
};

}  // namespace vantor::ui
