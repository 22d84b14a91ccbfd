#pragma once
// The root of a user interface: owns the node tree, drives its components through the engine's
// phases, lays it out on the reference canvas, draws it and feeds it pointer input.
//
// Phases: Update (Start of newly enabled components, then Update), Layout (the canvas size),
// LateUpdate (then deferred destroys), DrawArea (the frame's changes to rectangles), Draw (order
// Engine::kDrawOrderCanvas). Any change to a node asks the engine for a redraw; a frame without
// change draws nothing.
//
// A canvas is made after its engine and destroyed before it (it holds the engine's handlers and
// textures of its renderer).
//
// Keys are not read here: the application routes them (Tab to Focus(), the rest to its screens),
// since only it knows which key a screen takes first. The mouse wheel goes to the scroll handler
// under the pointer.
//
// Scaling: the tree is laid out on the reference canvas (1080 x 1920 units) and drawn scaled
// into the window with its aspect kept, centred; the bars beside it are the clear colour.
//
// Partial frames, where the renderer keeps its frame: a graphic whose colour or tint changed and
// that draws inside its rectangle (an image) asks for that rectangle only
// (Engine::RequestRedrawOf); any other change under a mask asks for the mask's rectangle; a
// change with no mask above asks, in the DrawArea phase, for where the node and all below it
// were and are (what the tree covers is noted as it is drawn, through a DrawRecorder). When the
// engine draws part of a frame, the canvas fills that area with its clear colour and draws the
// tree clipped to it.
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/frame/Engine.h"
#include "engine/node/Node.h"
#include "engine/ui/DrawContext.h"
#include "engine/ui/DrawRecorder.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/PointerInput.h"

namespace engine::ui {

class Canvas;
// The canvas showing a node, or null when its tree is not on one.
Canvas* CanvasOf(const Node& node);

class Canvas final : public NodeTreeHost {
 public:
  explicit Canvas(Engine& engine, Vec2 referenceSize = {1080, 1920});
  ~Canvas() override;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  Node& Root() { return *root_; }
  Engine& GetEngine() { return engine_; }
  PointerInput& Input() { return input_; }
  // The keyboard's focus ring and scroll keys over this tree (a pointer press hides the ring).
  KeyboardFocus& Focus() { return focus_; }
  Vec2 ReferenceSize() const { return reference_; }
  void SetClearColor(Color color) { clearColor_ = color; }
  // Whether drawing starts by clearing the output (off for a canvas drawn over another one).
  void SetClearsScreen(bool on) { clearsScreen_ = on; }

  // The mapping of the canvas into an output of the given pixel size.
  struct Placement {
    float scale = 1;
    float left = 0;
    float top = 0;
  };
  Placement PlacementFor(int outputWidth, int outputHeight) const;
  // The pixels per canvas unit the tree is drawn at now; 0 when nothing is drawn (headless).
  float DrawScale() const;
  // Window pixels (y-down) to canvas units (y-up), for the current output.
  Vec2 WindowToCanvas(float x, float y) const;
  // The safe area of the device, in fractions of the canvas (for safe-area anchors).
  Rect SafeAreaAnchors() const;

  // Draws the tree now (the Draw phase calls this).
  void DrawTree();
  void OnTreeChanged() override;
  // A node under a mask shows only inside the mask's rectangle: the engine is asked to redraw
  // that rectangle alone (a scrolled list: its viewport, not the screen around it).
  void OnNodeChanged(const Node& node) override;
  // Asks the engine to redraw only the node's rectangle in output pixels (a whole frame when
  // the node or one of its parents is turned, which the rectangle would not cover).
  void OnNodeRepainted(const Node& node) override;
  // The node's rectangle in output pixels, on whole pixels around it.
  RectF PixelsAround(const Node& node) const;
  // Keeps the frame loop running for one more frame (something moves by itself).
  void RequestNextFrame() { wantsFrame_ = true; }

 private:
  void RunUpdate();
  void RunLayout();
  void RunLateUpdate();
  // Fills frameList_ with every enabled component of the tree, in tree order.
  void CollectEnabledComponents();
  void OnEvent(const PlatformEvent& event);
  // Draws node and all below it, clipped to clip; notes what each covers (DrawnBounds) inside
  // boundsClip (the canvas and the masks above, whatever part of the frame is drawn).
  void DrawNode(Node& node, DrawContext& context, const RectF* clip, const RectF& boundsClip);
  // The context to draw into device with, through the recorder.
  DrawContext MakeContext(RenderDevice& device);
  // The canvas's pixels in the output, on whole pixels.
  RectF Inside(const DrawContext& context) const;
  // In the DrawArea phase: asks the engine to redraw where the frame's changed nodes were and
  // where they are now (a whole frame for most of the screen).
  void ResolveChanges();
  std::pair<int, int> OutputSize() const;

  Engine& engine_;
  Vec2 reference_;
  std::unique_ptr<Node> root_;
  PointerInput input_;
  KeyboardFocus focus_;
  Color clearColor_{0, 0, 0, 255};
  bool clearsScreen_ = true;
  RenderDevice* whiteDevice_ = nullptr;  // the device the white texture belongs to
  TextureId white_ = kNoTexture;
  bool wantsFrame_ = false;
  std::vector<Engine::HandlerId> handlers_;
  std::vector<ComponentHandle<Component>> frameList_;  // reused by the update phases
  DrawRecorder recorder_;  // the tree is drawn through it, into the platform's renderer
  // Nodes changed in this frame with no mask above them, and what they covered before.
  struct PendingChange {
    NodeHandle node;
    RectF was;
  };
  std::vector<PendingChange> pending_;
  std::unordered_set<const Node*> pendingSeen_;
  bool drawing_ = false;  // in DrawTree: a change now is drawn in a whole next frame
};

}  // namespace engine::ui
