#pragma once
// The controls as the program sees them. The forms runtime implements these
// interfaces on its widgets; the program reaches them through its window
// (Form::Control, Form::Array). A call on a control whose window has been
// unloaded raises MemberCallFailed.
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/Integer.h"
#include "runtime/Text.h"
#include "runtime/Variant.h"

namespace lukora {

class Control {
public:
  virtual ~Control() = default;
  virtual const std::string& Name() const = 0;
  // The member's index in its control array, -1 for a control of its own.
  virtual Integer Index() const = 0;
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool Visible() const = 0;
  virtual void SetVisible(bool visible) = 0;
  // Place and size in twips within the container's inner area.
  virtual Long Left() const = 0;
  virtual Long Top() const = 0;
  virtual Long Width() const = 0;
  virtual Long Height() const = 0;
};

class Label : public Control {
public:
  virtual Text Caption() const = 0;
  virtual void SetCaption(const Text& caption) = 0;
};

class Frame : public Control {};

class CommandButton : public Control {
public:
  virtual Text Caption() const = 0;
};

// A drop-down list that takes no typing.
class ComboBox : public Control {
public:
  virtual Integer ListCount() const = 0;
  virtual lukora::Text List(Integer position) const = 0;  // raises IndexOutOfBounds outside 0..ListCount-1
  virtual Integer ListIndex() const = 0;     // -1 for none
  virtual void SetListIndex(Integer position) = 0;  // -1 selects none
  virtual void Clear() = 0;
  virtual void AddItem(const lukora::Text& item) = 0;  // appended after the last entry
  // The selected entry's text, empty for none. (Declared last: inside this
  // class the name Text then means this member.)
  virtual lukora::Text Text() const = 0;
};

class Image : public Control {};
class Line : public Control {};

class MenuItem : public Control {
public:
  virtual Text Caption() const = 0;
};

// A control named by a ProgID. Its properties are read late-bound by name
// ("TabCount", "Tab" on the tab control); an unknown name raises
// MemberCallFailed.
class ExternalControl : public Control {
public:
  virtual const std::string& ProgId() const = 0;
  virtual Variant Get(std::string_view property) const = 0;
};

}  // namespace lukora
