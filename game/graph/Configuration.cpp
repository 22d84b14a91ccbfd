/*
 * Sets all layout values of the route graph in one call. The long constructor hands its arguments
 * to Init, so both share one list of assignments. Values are stored as given, without a range
 * check.
 */
#include "game/graph/Configuration.h"

namespace Timeline3 {

// The members first take their header defaults, then Init overwrites them; a new field left out of
// Init would keep its default.
Configuration::Configuration(float unitWidth, float unitHeight, float unitMarginWidth, float unitMarginHeight,
                             Align viewAlign, bool isHorizon, bool isParentMuliPort, bool isChildMuliPort,
                             Timeline3::LinkLineType linkLineType, float offsetPointPos,
                             Timeline3::EndPointPosType endPointPosType, float canvasMarginWidth,
                             float canvasMarginHeight, bool enableNodeAlign) {
  Init(unitWidth, unitHeight, unitMarginWidth, unitMarginHeight, viewAlign, isHorizon, isParentMuliPort,
       isChildMuliPort, linkLineType, offsetPointPos, endPointPosType, canvasMarginWidth, canvasMarginHeight,
       enableNodeAlign);
}

// Neighbouring floats and bools have the same type, so swapped arguments still compile; keep this
// order equal to the constructor's.
void Configuration::Init(float unitWidth, float unitHeight, float unitMarginWidth, float unitMarginHeight,
                         Align viewAlign, bool isHorizon, bool isParentMuliPort, bool isChildMuliPort,
                         Timeline3::LinkLineType linkLineType, float offsetPointPos, Timeline3::EndPointPosType endPointPosType,
                         float canvasMarginWidth, float canvasMarginHeight, bool enableNodeAlign) {
  UnitWidth = unitWidth;
  UnitHeight = unitHeight;
  UnitMarginWidth = unitMarginWidth;
  UnitMarginHeight = unitMarginHeight;
  ViewAlign = viewAlign;
  IsHorizon = isHorizon;
  IsParentMuliPort = isParentMuliPort;
  IsChildMuliPort = isChildMuliPort;
  LinkLineType = linkLineType;
  OffsetPointPos = offsetPointPos;
  EndPointPosType = endPointPosType;
  CanvasMarginWidth = canvasMarginWidth;
  CanvasMarginHeight = canvasMarginHeight;
  EnableNodeAlign = enableNodeAlign;
}

}  // namespace Timeline3
