#include "description/Model.h"

namespace lukora::description {
namespace {

// Points a view into one of `from`'s buffers at the same bytes of the
// matching buffer of `to`; views of other bytes stay as they are.
void Rebase(Bytes& view, const std::vector<std::vector<uint8_t>>& from,
            const std::vector<std::vector<uint8_t>>& to) {
  if (view.empty()) return;
  for (size_t i = 0; i < from.size(); ++i) {
    const uint8_t* begin = from[i].data();
    if (view.data() >= begin && view.data() + view.size() <= begin + from[i].size()) {
      view = Bytes(to[i].data() + (view.data() - begin), view.size());
      return;
    }
  }
}

void RebaseRecord(Record& record, const std::vector<std::vector<uint8_t>>& from,
                  const std::vector<std::vector<uint8_t>>& to) {
  for (Property& p : record.properties) {
    if (auto* picture = std::get_if<Picture>(&p.value)) Rebase(picture->data, from, to);
    if (auto* data = std::get_if<ExternalData>(&p.value)) Rebase(data->data, from, to);
  }
  for (Record& child : record.children) RebaseRecord(child, from, to);
}

}  // namespace

Description::Description(const Description& other)
    : header(other.header), form(other.form), menus(other.menus), storage(other.storage) {
  if (storage.empty()) return;  // a tree read from bytes: its views point into them
  RebaseRecord(form, other.storage, storage);
  for (Record& menu : menus) RebaseRecord(menu, other.storage, storage);
}

}  // namespace lukora::description
