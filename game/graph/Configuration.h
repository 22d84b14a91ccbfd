#pragma once
// The route graph's enumerations and its layout configuration: cell size and gaps, the packing of
// a column, the orientation, the ports and the kind of links.
namespace Timeline3 {

// The view alignment uses Top, Center and Bottom; the per-node alignment Left, Center and Right.
enum class Align { Left = 0, Center = 1, Right = 2, Top = 3, Bottom = 4 };
enum class LinkLineType { Straight = 0, Bent = 1 };
// Where straight links end: at the child's edge (Out) or at its centre (Center).
enum class EndPointPosType { Out = 0, Center = 1 };

class Configuration {
 public:
  Configuration() = default;
  Configuration(float unitWidth, float unitHeight, float unitMarginWidth, float unitMarginHeight, Align viewAlign,
                bool isHorizon, bool isParentMuliPort, bool isChildMuliPort, Timeline3::LinkLineType linkLineType,
                float offsetPointPos, Timeline3::EndPointPosType endPointPosType, float canvasMarginWidth,
                float canvasMarginHeight, bool enableNodeAlign);

  // Overwrites every field, in field order.
  void Init(float unitWidth, float unitHeight, float unitMarginWidth, float unitMarginHeight, Align viewAlign,
            bool isHorizon, bool isParentMuliPort, bool isChildMuliPort, Timeline3::LinkLineType linkLineType,
            float offsetPointPos, Timeline3::EndPointPosType endPointPosType, float canvasMarginWidth, float canvasMarginHeight,
            bool enableNodeAlign);

  float UnitWidth = 300;         // width of a layout cell (the default box width)
  float UnitHeight = 300;        // height of a layout cell (the default box height)
  float UnitMarginWidth = 250;   // horizontal gap between cells
  float UnitMarginHeight = 300;  // vertical gap between cells
  Align ViewAlign = Align::Top;  // packing of the boxes within a column
  bool IsHorizon = true;         // true: columns run left to right; false: top to bottom
  bool IsParentMuliPort = true;  // links leave a parent at separate points
  bool IsChildMuliPort = true;   // links enter a child at separate points
  Timeline3::LinkLineType LinkLineType = Timeline3::LinkLineType::Bent;
  float OffsetPointPos = 0;      // both link ends move this far into their boxes along the main axis
  Timeline3::EndPointPosType EndPointPosType = Timeline3::EndPointPosType::Out;
  float CanvasMarginWidth = 0;   // empty border left and right of the grid
  float CanvasMarginHeight = 0;  // empty border above and below the grid
  bool EnableNodeAlign = false;  // apply the per-node alignment (with the view alignment Top only)
};

}  // namespace Timeline3
