#pragma once
// A drop-down: shows the chosen option's label; a click opens the list of options over the whole
// user interface (as the last child of the canvas root, behind a full-screen blocker that closes
// it); a click on an option chooses it, reports it and closes the list.
#include <string>
#include <vector>

#include "engine/platform/RenderDevice.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Text;

struct DropdownStyle {
  float itemHeight = 110;
  float listPadding = 10;
  Color listColor{250, 250, 252, 255};
  Color itemColor{250, 250, 252, 255};
  Color selectedItemColor{220, 230, 250, 255};
  Color blockerColor{0, 0, 0, 60};
  text::TextStyle itemText;
};

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  const std::vector<std::string>& Options() const { return options_; }
  void SetOptions(std::vector<std::string> options);
  int Value() const { return value_; }
  // Chooses an option (clamped to the list) and reports a change.
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  // The text that shows the chosen option.
  void SetCaptionText(Text* caption);
  void SetStyle(const DropdownStyle& style) { style_ = style; }

  void Show();
  void Hide();
  bool IsExpanded() const { return static_cast<bool>(list_); }
  // The open list's root (the blocker), or null.
  Node* ListNode() const { return list_.Get(); }

  UIEvent<int>& OnValueChanged() { return onValueChanged_; }
  void OnPointerClick(PointerEventData& event) override;
  void OnDisable() override;
  void OnDestroy() override { Hide(); }

 private:
  void RefreshCaption();

  std::vector<std::string> options_;
  int value_ = 0;
  ComponentHandle<Text> caption_;
  DropdownStyle style_;
  NodeHandle list_;
  UIEvent<int> onValueChanged_;
};

}  // namespace engine::ui
