/*
 * Keeps a chosen index within the options and builds the open list from scratch on each Show. The
 * list hangs under the canvas root rather than under the drop-down, so the two are tied only by
 * handles: list_ leads to the blocker, and the click listeners lead back to the drop-down. Hide
 * drops the whole list, and disabling or destroying the drop-down goes through it too.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::ui {

void Dropdown::SetOptions(std::vector<std::string> options) {
  options_ = std::move(options);
  // The empty case is split off because clamp needs its upper bound not below its lower one. A
  // value of 4 with three new options becomes 2, and onValueChanged_ isn't invoked.
  value_ = options_.empty() ? 0 : std::clamp(value_, 0, static_cast<int>(options_.size()) - 1);
  RefreshCaption();
}

void Dropdown::SetValue(int index) {
  const int before = value_;
  SetValueWithoutNotify(index);
  // Compares after clamping: with three options and value 2, SetValue(9) stays at 2 and reports
  // nothing.
  if (value_ != before) onValueChanged_.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int index) {
  value_ = options_.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
  RefreshCaption();
}

void Dropdown::SetCaptionText(Text* caption) {
  caption_ = ComponentHandle<Text>(caption);
  RefreshCaption();
}

void Dropdown::RefreshCaption() {
  if (Text* t = caption_.Get()) {
    t->SetText(options_.empty() ? std::string() : options_[static_cast<size_t>(value_)]);
  }
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  if (IsExpanded()) {
    Hide();
  } else {
    Show();
  }
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  Hide();
}

void Dropdown::Show() {
  if (IsExpanded() || options_.empty()) return;
  Node& root = GetNode().Root();
  const Rect own = Transform().WorldRect();
  const Vec2 rootScale = root.Transform().ChildScale();
  const Rect rootRect = root.Transform().WorldRect();

  // The blocker fills the root and closes the list when it is clicked.
  Node& blocker = root.CreateChild("Dropdown Blocker");
  blocker.Transform().SetStretch();
  blocker.AddComponent<Image>().SetColor(style_.blockerColor);
  // The listeners hold a handle instead of this, since the list isn't a child of the drop-down and
  // its end isn't bound to the drop-down's.
  ComponentHandle<Dropdown> self(this);
  blocker.AddComponent<Button>().OnClick().AddListener([self] {
    if (Dropdown* d = self.Get()) d->Hide();
  });

  // The list opens below the drop-down, as wide as it.
  const float height = style_.listPadding * 2 + style_.itemHeight * static_cast<float>(options_.size());
  Node& list = blocker.CreateChild("Dropdown List");
  RectTransform& lt = list.Transform();
  lt.SetAnchors({0, 0}, {0, 0});
  lt.SetPivot({0, 1});
  // World rectangles include the root's scale, so offsets and width are divided by it to get the
  // root's own units. With the pivot at the list's top left, this point is the drop-down's lower
  // left corner.
  lt.SetAnchoredPosition({(own.x - rootRect.x) / rootScale.x, (own.y - rootRect.y) / rootScale.y});
  lt.SetSizeDelta({own.width / rootScale.x, height});
  list.AddComponent<Image>().SetColor(style_.listColor);

  for (size_t i = 0; i < options_.size(); ++i) {
    Node& item = list.CreateChild("Item " + std::to_string(i));
    RectTransform& it = item.Transform();
    it.SetAnchors({0, 1}, {1, 1});
    it.SetPivot({0.5f, 1});
    it.SetSizeDelta({-2 * style_.listPadding, style_.itemHeight});
    // Rows are stacked down from the list's top edge: with the default style, row 2 starts at -10
    // - 110 * 2 = -230.
    it.SetAnchoredPosition({0, -style_.listPadding - style_.itemHeight * static_cast<float>(i)});
    const bool chosen = static_cast<int>(i) == value_;
    item.AddComponent<Image>().SetColor(chosen ? style_.selectedItemColor : style_.itemColor);
    const int index = static_cast<int>(i);
    item.AddComponent<Button>().OnClick().AddListener([self, index] {
      if (Dropdown* d = self.Get()) {
        // Closes first, so listeners of the value change already find the drop-down collapsed.
        d->Hide();
        d->SetValue(index);
      }
    });
    Node& label = item.CreateChild("Label");
    label.Transform().SetStretch();
    label.Transform().SetSizeDelta({-40, 0});
    Text& text = label.AddComponent<Text>();
    text.SetStyle(style_.itemText);
    text.SetRaycastTarget(false);
    text.SetText(options_[i]);
  }
  list_ = blocker.GetHandle();
}

void Dropdown::Hide() {
  if (Node* list = list_.Get()) {
    // Deactivated before Destroy, so the list is out of play even while its destruction is
    // pending.
    list->SetActive(false);
    list->Destroy();
  }
  list_ = {};
}

}  // namespace engine::ui
