#pragma once

// The interface's classes by name only, for headers that hold references to
// them and leave the definitions to their sources.

namespace eng {

class Canvas;
class CanvasGroup;
class Graphic;
class RectTransform;
class LayoutElement;
class HorizontalLayoutGroup;
class VerticalLayoutGroup;
class GridLayoutGroup;
class Popup;
class View;

class Button;
class Dropdown;
class Image;
class ImageAnimator;
class InputField;
class ScrollRect;
class Selectable;
class Slider;
class Text;
class Toggle;

}  // namespace eng
