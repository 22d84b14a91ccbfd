#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace engine::ui {

Canvas::Canvas(Engine& engine, Vec2 referenceSize)
    : engine_(engine), reference_(referenceSize), root_(std::make_unique<Node>("Canvas")), input_(*root_), focus_(*root_, input_) {
  root_->SetHost(this);
  RectTransform& t = root_->Transform();
  t.SetAnchors({0, 0}, {0, 0});
  t.SetPivot({0, 0});
  t.SetSizeDelta(reference_);
  handlers_.push_back(engine_.AddPhaseHandler(FramePhase::Update, [this] { RunUpdate(); }));
  handlers_.push_back(engine_.AddPhaseHandler(FramePhase::Layout, [this] { RunLayout(); }));
  handlers_.push_back(engine_.AddPhaseHandler(FramePhase::LateUpdate, [this] { RunLateUpdate(); }));
  handlers_.push_back(engine_.AddPhaseHandler(FramePhase::Draw, [this] { DrawTree(); }, Engine::kDrawOrderCanvas));
  handlers_.push_back(engine_.AddEventListener([this](const PlatformEvent& e) { OnEvent(e); }));
  handlers_.push_back(engine_.AddActivitySource([this] { return wantsFrame_; }));
  engine_.RequestRedraw();
}

Canvas::~Canvas() {
  for (Engine::HandlerId id : handlers_) engine_.RemoveHandler(id);
  root_->SetHost(nullptr);
  root_.reset();
  Node::FlushDestroyed();
  if (RenderDevice* device = engine_.GetPlatform().Renderer(); device && device == whiteDevice_) {
    device->DestroyTexture(white_);
  }
}

void Canvas::OnTreeChanged() {
  engine_.RequestRedraw();
}

namespace {

bool Masks(const Node& node) {
  for (size_t i = 0; i < node.ComponentCount(); ++i) {
    const Component& c = node.ComponentAt(i);
    if (c.GetDrawRole() == Component::DrawRole::RectMask && c.Enabled()) return true;
  }
  return false;
}

// The nearest mask above node: what node and all below it draw is clipped to it (DrawNode); the
// mask's own graphics and its place are changes of nodes further up. Null when there is none.
const Node* MaskAbove(const Node& node) {
  for (const Node* n = node.Parent(); n; n = n->Parent()) {
    if (Masks(*n)) return n;
  }
  return nullptr;
}

}  // namespace

void Canvas::OnNodeChanged(const Node& node) {
  const Node* mask = MaskAbove(node);
  if (!mask) {
    OnTreeChanged();
    return;
  }
  if (!mask->ActiveInHierarchy()) return;  // not drawn: nothing shows the change
  engine_.RequestRedrawOf(PixelsAround(*mask));
}

void Canvas::OnNodeRepainted(const Node& node) {
  if (!node.ActiveInHierarchy()) return;  // not drawn: nothing to draw again
  for (const Node* n = &node; n; n = n->Parent()) {
    if (n->Transform().Rotation() != 0) {
      OnTreeChanged();
      return;
    }
  }
  RectF area = PixelsAround(node);
  if (const Node* mask = MaskAbove(node)) area = Intersect(area, PixelsAround(*mask));
  if (area.width > 0 && area.height > 0) engine_.RequestRedrawOf(area);
}

RectF Canvas::PixelsAround(const Node& node) const {
  auto [w, h] = OutputSize();
  const Placement p = PlacementFor(w, h);
  DrawContext context;
  context.scale = p.scale;
  context.left = p.left;
  context.top = p.top;
  context.canvasHeight = reference_.y;
  const RectF r = context.ToPixels(node.Transform().WorldRect());
  // Whole pixels around it: the device rounds the edges of what it draws.
  const float x0 = std::floor(r.x) - 1, y0 = std::floor(r.y) - 1;
  const float x1 = std::ceil(r.x + r.width) + 1, y1 = std::ceil(r.y + r.height) + 1;
  return {x0, y0, x1 - x0, y1 - y0};
}

std::pair<int, int> Canvas::OutputSize() const {
  Platform& platform = engine_.GetPlatform();
  if (RenderDevice* device = platform.Renderer()) return {device->OutputWidth(), device->OutputHeight()};
  return {platform.Device().screenWidth, platform.Device().screenHeight};
}

Canvas::Placement Canvas::PlacementFor(int outputWidth, int outputHeight) const {
  Placement p;
  const float w = static_cast<float>(outputWidth), h = static_cast<float>(outputHeight);
  p.scale = std::min(w / reference_.x, h / reference_.y);
  p.left = (w - reference_.x * p.scale) / 2;
  p.top = (h - reference_.y * p.scale) / 2;
  return p;
}

float Canvas::DrawScale() const {
  RenderDevice* device = engine_.GetPlatform().Renderer();
  return device ? PlacementFor(device->OutputWidth(), device->OutputHeight()).scale : 0.0f;
}

Vec2 Canvas::WindowToCanvas(float x, float y) const {
  auto [w, h] = OutputSize();
  const Placement p = PlacementFor(w, h);
  if (p.scale <= 0) return {0, 0};
  return {(x - p.left) / p.scale, reference_.y - (y - p.top) / p.scale};
}

Rect Canvas::SafeAreaAnchors() const {
  const DeviceFacts& device = engine_.GetPlatform().Device();
  const Placement p = PlacementFor(device.screenWidth, device.screenHeight);
  if (p.scale <= 0) return {0, 0, 1, 1};
  const float cw = reference_.x * p.scale, ch = reference_.y * p.scale;
  const PixelRect& s = device.safeArea;
  // Pixels (y-down, whole screen) to fractions of the canvas (y-up), clamped to the canvas.
  const float x0 = std::clamp((static_cast<float>(s.x) - p.left) / cw, 0.0f, 1.0f);
  const float x1 = std::clamp((static_cast<float>(s.x + s.width) - p.left) / cw, 0.0f, 1.0f);
  const float yTop = std::clamp((static_cast<float>(s.y) - p.top) / ch, 0.0f, 1.0f);
  const float yBottom = std::clamp((static_cast<float>(s.y + s.height) - p.top) / ch, 0.0f, 1.0f);
  return {x0, 1 - yBottom, x1 - x0, yBottom - yTop};
}

Canvas* CanvasOf(const Node& node) { return dynamic_cast<Canvas*>(node.Host()); }

void Canvas::CollectEnabledComponents() {
  frameList_.clear();
  root_->Visit(false, [this](const Node& n) {
    for (size_t i = 0; i < n.ComponentCount(); ++i) {
      Component& c = n.ComponentAt(i);
      if (c.Enabled()) frameList_.emplace_back(&c);
    }
    return true;
  });
}

void Canvas::RunUpdate() {
  wantsFrame_ = false;
  // Collect first: components may change the tree while they run (destroys wait until after
  // LateUpdate, so every collected component stays alive through the phase).
  CollectEnabledComponents();
  for (auto& h : frameList_) {
    Component* c = h.Get();
    if (c && c->IsActiveAndEnabled()) ComponentDriver::RunStart(*c);
  }
  for (auto& h : frameList_) {
    Component* c = h.Get();
    if (c && c->IsActiveAndEnabled() && c->Started()) c->Update();
  }
}

void Canvas::RunLayout() {
  // The canvas always has the reference size; only the mapping to pixels follows the output.
  // Rectangles are computed on demand from their dirty flags.
  Node::FlushDestroyed();
}

void Canvas::RunLateUpdate() {
  CollectEnabledComponents();
  for (auto& h : frameList_) {
    Component* c = h.Get();
    if (c && c->IsActiveAndEnabled() && c->Started()) c->LateUpdate();
  }
  Node::FlushDestroyed();
}

void Canvas::OnEvent(const PlatformEvent& event) {
  const double now = NanosToSeconds(engine_.Time().unscaledNow);
  switch (event.type) {
    case PlatformEventType::PointerDown:
      focus_.Hide();  // the pointer took over from the keyboard
      input_.PointerDown(event.pointerId, WindowToCanvas(event.x, event.y), now);
      break;
    case PlatformEventType::PointerMove:
      input_.PointerMove(event.pointerId, WindowToCanvas(event.x, event.y));
      break;
    case PlatformEventType::PointerUp:
      input_.PointerUp(event.pointerId, WindowToCanvas(event.x, event.y));
      break;
    case PlatformEventType::Wheel:
      input_.Scroll(WindowToCanvas(event.x, event.y), event.wheel);
      break;
    case PlatformEventType::WindowResized:
      OnTreeChanged();
      break;
    default:
      break;
  }
}

void Canvas::DrawTree() {
  RenderDevice* device = engine_.GetPlatform().Renderer();
  if (!device) return;
  const Placement p = PlacementFor(device->OutputWidth(), device->OutputHeight());
  DrawContext context;
  context.device = device;
  context.scale = p.scale;
  context.left = p.left;
  context.top = p.top;
  context.canvasHeight = reference_.y;
  if (whiteDevice_ != device) {
    const uint8_t pixel[4] = {255, 255, 255, 255};
    white_ = device->CreateTexture(1, 1, pixel);
    whiteDevice_ = device;
  }
  context.white = white_;
  // A partial frame draws only inside the engine's draw area; the rest of the picture stays.
  const RectF* area = engine_.DrawArea();
  device->SetClip(area);
  if (clearsScreen_) {
    if (area) {
      device->FillRect(*area, clearColor_);
    } else {
      device->Clear(clearColor_);
    }
  }
  // Nothing is drawn in the bars beside the canvas (a panel waiting off the canvas to slide in
  // would show there): the tree is clipped to the canvas, on whole pixels.
  const float x0 = std::floor(p.left), y0 = std::floor(p.top);
  RectF inside{x0, y0, std::ceil(p.left + reference_.x * p.scale) - x0, std::ceil(p.top + reference_.y * p.scale) - y0};
  if (area) inside = Intersect(inside, *area);
  device->SetClip(&inside);
  DrawNode(*root_, context, &inside);
  focus_.Draw(context);
  device->SetClip(area);
}

void Canvas::DrawNode(Node& node, DrawContext& context, const RectF* clip) {
  if (!node.ActiveInHierarchy()) return;
  const float savedAlpha = context.alpha;
  bool masked = false;
  const size_t count = node.ComponentCount();
  bool draws = false;
  for (size_t i = 0; i < count; ++i) {
    Component& c = node.ComponentAt(i);
    if (!c.Enabled()) continue;
    switch (c.GetDrawRole()) {
      case Component::DrawRole::CanvasGroup: context.alpha *= static_cast<CanvasGroup&>(c).Alpha(); break;
      case Component::DrawRole::RectMask: masked = true; break;
      case Component::DrawRole::Graphic: draws = true; break;
      case Component::DrawRole::None: break;
    }
  }
  if (context.alpha > 0) {
    for (size_t i = 0; draws && i < node.ComponentCount(); ++i) {
      Component& c = node.ComponentAt(i);
      if (c.GetDrawRole() == Component::DrawRole::Graphic && c.Enabled()) static_cast<Graphic&>(c).Draw(context);
    }
    RectF childClip;
    const RectF* inner = clip;
    if (masked) {
      childClip = context.ToPixels(node.Transform().WorldRect());
      if (clip) childClip = Intersect(childClip, *clip);
      inner = &childClip;
      context.device->SetClip(inner);
    }
    for (size_t i = 0; i < node.ChildCount(); ++i) DrawNode(*node.Child(i), context, inner);
    if (masked) context.device->SetClip(clip);
  }
  context.alpha = savedAlpha;
}

}  // namespace engine::ui
