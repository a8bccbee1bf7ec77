#pragma once
// What the three external controls share: the ProgID, late-bound property
// reads by name (an unknown name raises MemberCallFailed), and their own
// data block, read once the record's properties are applied.
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

#include "description/Model.h"
#include "description/Result.h"
#include "runtime/qt/BuiltControl.h"

namespace lukora::qt {

class ExternalBase : public ControlBase<lukora::ExternalControl> {
public:
  const std::string& ProgId() const override { return progId_; }
  Variant Get(std::string_view property) const override {
    CheckLoaded();
    throw RuntimeError(ErrorKind::MemberCallFailed,
                       DisplayName() + " (" + progId_ + ") has no property " + std::string(property));
  }

protected:
  ExternalBase(BuiltWindow& window, const description::Record& record, QWidget* widget)
      : ControlBase(window, record, widget), progId_(record.progId) {}

  // The data block as the control's layout reads it (ReadTabControl, ...),
  // its errors naming description offsets; raises BuildProblem when the
  // record stores no data block or the block does not read.
  template <typename T>
  T ReadData(description::Result<T> (*read)(description::Bytes data, size_t baseOffset)) const {
    if (!dataBlock_) throw BuildProblem("the control stores no data block");
    auto data = read(dataBlock_->data, dataBlock_->offset);
    if (!data) throw BuildProblem("its data block does not read: " + data.error().ToString());
    return std::move(*data);
  }

  template <typename C>
  static void ApplyData(C& c, const description::Property& p) {
    static_cast<ExternalBase&>(c).dataBlock_ = ValueAs<description::ExternalData>(p);
  }

private:
  std::string progId_;
  std::optional<description::ExternalData> dataBlock_;
};

}  // namespace lukora::qt
