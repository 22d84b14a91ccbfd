#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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
  handlers_.push_back(engine_.AddPhaseHandler(FramePhase::DrawArea, [this] { ResolveChanges(); }));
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

// The whole pixels around a rectangle and one more on each side: the device rounds the edges of
// what it draws.
RectF WholePixelsAround(const RectF& r) {
  const float x0 = std::floor(r.x) - 1, y0 = std::floor(r.y) - 1;
  const float x1 = std::ceil(r.x + r.width) + 1, y1 = std::ceil(r.y + r.height) + 1;
  return {x0, y0, x1 - x0, y1 - y0};
}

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
  RenderDevice* device = engine_.GetPlatform().Renderer();
  if (drawing_ || !device || !device->KeepsFrame()) {
    OnTreeChanged();  // the whole frame is drawn anyway (or the change comes while it is)
    return;
  }
  if (const Node* mask = MaskAbove(node)) {
    if (mask->ActiveInHierarchy()) engine_.RequestRedrawOf(PixelsAround(*mask));
    return;  // not drawn: nothing shows the change
  }
  // Where it was is known now; where it will be, once the frame's changes are done.
  if (pendingSeen_.insert(&node).second) {
    const Rect& was = node.DrawnBounds();
    pending_.push_back({node.GetHandle(), RectF{was.x, was.y, was.width, was.height}});
  }
  wantsFrame_ = true;
}

void Canvas::ResolveChanges() {
  if (pending_.empty()) return;
  std::vector<PendingChange> changes;
  changes.swap(pending_);
  pendingSeen_.clear();
  RenderDevice* device = engine_.GetPlatform().Renderer();
  if (!device || !device->KeepsFrame()) {
    OnTreeChanged();
    return;
  }
  // Most of the screen: a whole frame costs no more and lets nothing be missed.
  const float output = static_cast<float>(device->OutputWidth()) * static_cast<float>(device->OutputHeight());
  auto most = [output](const RectF& r) { return r.width * r.height > output / 2; };
  RectF area;
  for (const PendingChange& change : changes) area = Union(area, change.was);
  if (most(area)) {
    OnTreeChanged();
    return;
  }
  // Where each changed node draws now, asked of its graphics without drawing (a dry run). A node
  // below another changed one is in that one's run, and what it covered in that one's bounds.
  std::unordered_set<const Node*> changed;
  for (const PendingChange& change : changes) {
    if (const Node* node = change.node.Get()) changed.insert(node);
  }
  auto insideChanged = [&changed](const Node& node) {
    for (const Node* n = node.Parent(); n; n = n->Parent()) {
      if (changed.contains(n)) return true;
    }
    return false;
  };
  DrawContext context = MakeContext(*device);
  const RectF inside = Inside(context);
  recorder_.SetDry(true);
  for (const PendingChange& change : changes) {
    Node* node = change.node.Get();
    if (!node || !node->ActiveInHierarchy() || insideChanged(*node)) continue;
    DrawNode(*node, context, &inside, inside);
    const Rect& now = node->DrawnBounds();
    area = Union(area, RectF{now.x, now.y, now.width, now.height});
    if (most(area)) break;
  }
  recorder_.SetDry(false);
  recorder_.NoteInto(nullptr, {});
  if (IsEmpty(area)) return;
  if (most(area)) {
    OnTreeChanged();
    return;
  }
  engine_.RequestRedrawOf(WholePixelsAround(area));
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
  return WholePixelsAround(context.ToPixels(node.Transform().WorldRect()));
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

DrawContext Canvas::MakeContext(RenderDevice& device) {
  const Placement p = PlacementFor(device.OutputWidth(), device.OutputHeight());
  recorder_.Attach(&device);
  DrawContext context;
  context.device = &recorder_;
  context.owner = &device;
  context.scale = p.scale;
  context.left = p.left;
  context.top = p.top;
  context.canvasHeight = reference_.y;
  if (whiteDevice_ != &device) {
    const uint8_t pixel[4] = {255, 255, 255, 255};
    white_ = device.CreateTexture(1, 1, pixel);
    whiteDevice_ = &device;
  }
  context.white = white_;
  return context;
}

RectF Canvas::Inside(const DrawContext& context) const {
  // Nothing is drawn in the bars beside the canvas (a panel waiting off the canvas to slide in
  // would show there): the tree is clipped to the canvas, on whole pixels.
  const float x0 = std::floor(context.left), y0 = std::floor(context.top);
  return {x0, y0, std::ceil(context.left + reference_.x * context.scale) - x0,
          std::ceil(context.top + reference_.y * context.scale) - y0};
}

void Canvas::DrawTree() {
  RenderDevice* device = engine_.GetPlatform().Renderer();
  if (!device) return;
  DrawContext context = MakeContext(*device);
  drawing_ = true;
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
  const RectF whole = Inside(context);
  RectF inside = whole;
  if (area) inside = Intersect(inside, *area);
  device->SetClip(&inside);
  // What each node covers is noted inside the canvas, the area aside: in a partial frame too,
  // every node is drawn (clipped away outside the area).
  DrawNode(*root_, context, &inside, whole);
  recorder_.NoteInto(nullptr, {});
  focus_.Draw(context);
  device->SetClip(area);
  drawing_ = false;
}

void Canvas::DrawNode(Node& node, DrawContext& context, const RectF* clip, const RectF& boundsClip) {
  if (!node.ActiveInHierarchy()) {
    node.SetDrawnBounds({});
    return;
  }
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
  RectF bounds;
  recorder_.NoteInto(&bounds, boundsClip);
  if (context.alpha > 0) {
    for (size_t i = 0; draws && i < node.ComponentCount(); ++i) {
      Component& c = node.ComponentAt(i);
      if (c.GetDrawRole() == Component::DrawRole::Graphic && c.Enabled()) static_cast<Graphic&>(c).Draw(context);
    }
    RectF childClip;
    RectF childBounds = boundsClip;
    const RectF* inner = clip;
    if (masked) {
      const RectF mask = context.ToPixels(node.Transform().WorldRect());
      childClip = clip ? Intersect(mask, *clip) : mask;
      childBounds = Intersect(mask, boundsClip);
      inner = &childClip;
      context.device->SetClip(inner);
    }
    for (size_t i = 0; i < node.ChildCount(); ++i) {
      Node& child = *node.Child(i);
      DrawNode(child, context, inner, childBounds);
      const Rect& b = child.DrawnBounds();
      bounds = Union(bounds, RectF{b.x, b.y, b.width, b.height});
    }
    if (masked) context.device->SetClip(clip);
  }
  recorder_.NoteInto(nullptr, {});
  node.SetDrawnBounds({bounds.x, bounds.y, bounds.width, bounds.height});
  context.alpha = savedAlpha;
}

}  // namespace engine::ui
