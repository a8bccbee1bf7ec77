/*
 * Converts the description tree to its JSON source and back. ToSource writes each record as an
 * object with name, class, progId and index where they apply, properties keyed by name, and
 * children; picture bytes go to a caller's saver. FromSource reads that shape back, checking keys,
 * classes, names and nesting, and fetching pictures through a caller's loader. It keeps their
 * bytes and the external data in the description's storage, which the properties view. AtPath
 * turns JSON library exceptions into errors at the innermost path. Text is parsed with a
 * path-tracking callback that refuses duplicate keys, and printed by Pretty.
 */
#include "description/Source.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <set>

#include "description/ByteReader.h"
#include "description/ClassTables.h"
#include "description/ExternalSource.h"
#include "description/Format.h"
#include "description/GuidText.h"
#include "description/Rules.h"
#include "description/SourceValues.h"

namespace lukora::description {
namespace {

using json = nlohmann::ordered_json;

// Key("form", "children") gives "form.children".
std::string Key(const std::string& path, std::string_view key) {
  return path + "." + std::string(key);
}
// Item("form.children", 2) gives "form.children[2]".
std::string Item(const std::string& path, size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

// What the JSON library said, without its "[json.exception.type_error.302] ".
std::string JsonFault(const json::exception& e) {
  std::string message = e.what();
  // Strips up to the first "] " only when the message starts with "[json.", so other messages pass
  // unchanged.
  if (const size_t at = message.find("] "); message.starts_with("[json.") && at != std::string::npos)
    message.erase(0, at + 2);
  return message;
}

// Runs a step of reading the source; anything the JSON library throws in
// it becomes an error at the step's JSON path. Steps nest, so the error
// names the innermost.
template <typename Step>
auto AtPath(const std::string& path, Step&& step) -> decltype(step()) {
  // Catches json::exception only; the error converts to whatever Result the step returns.
  try {
    return step();
  } catch (const json::exception& e) {
    return SourceError(path, "expected a value that can be read here: " + JsonFault(e));
  }
}

// The JSON path of a record in a list of the tree, as the source gives it;
// nullopt when the record is not in the list or below it.
std::optional<std::string> PathIn(const Records& list, const std::string& path,
                                  const Record& record) {
  // Compares addresses, so the record must be the very object in the tree, not a copy. Each entry
  // is tried before its children.
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string at = Item(path, i);
    if (&list[i] == &record) return at;
    if (auto below = PathIn(list[i].children, Key(at, "children"), record)) return below;
  }
  return std::nullopt;
}

// The JSON path of a record of the tree read from a source, for a message
// about it: searched for, since only a source that breaks a rule needs one.
std::string PathOf(const Description& d, const Record& record) {
  // The window first, then controls below it, then menus; a record found nowhere gets "(source)".
  if (&record == &d.form) return "form";
  if (auto path = PathIn(d.form.children, Key("form", "children"), record)) return *path;
  return PathIn(d.menus, "menus", record).value_or("(source)");
}

// ---- tree to source ----

class ToSource {
public:
  // Holds the saver by reference, so the saver must outlive the conversion.
  explicit ToSource(const PictureSaver& save) : save_(save) {}

  Result<json> Run(const Description& d) {
    // The json type keeps insertion order, so the source lists header, then form, then menus.
    json out;
    out["header"] = {{"flags", d.header.flags},
                     {"window", GuidToText(d.header.window)},
                     {"interface", GuidToText(d.header.interfaceId)}};
    auto form = RecordJson(d.form, "form", 0);
    if (!form) return form;
    out["form"] = std::move(*form);
    // The key is left out when there are no menus, because FromSource refuses an empty menus
    // array.
    if (!d.menus.empty()) {
      // Top-level menu entries start at depth 1, as do the window's children.
      auto menus = ListJson(d.menus, "menus", 1);
      if (!menus) return menus;
      out["menus"] = std::move(*menus);
    }
    return out;
  }

private:
  Result<json> ListJson(const Records& list, const std::string& path, int depth) {
    // The same depth limit as ReadList, so a tree too deep to read back is not written.
    if (depth > format::kMaxDepth)
      return SourceError(path, "expected records nested at most " +
                                   std::to_string(format::kMaxDepth) + " deep");
    json out = json::array();
    for (size_t i = 0; i < list.size(); ++i) {
      auto r = RecordJson(list[i], Item(path, i), depth);
      if (!r) return r;
      out.push_back(std::move(*r));
    }
    return out;
  }

  Result<json> RecordJson(const Record& r, const std::string& path, int depth) {
    json out;
    out["name"] = r.name;
    out["class"] = std::string(ClassName(r.classCode).value_or("?"));
    if (r.classCode == ClassCode::External) out["progId"] = r.progId;
    if (r.isArrayMember) out["index"] = r.arrayIndex;
    json properties = json::object();
    const auto indexId = IndexPropertyId(r.classCode);
    for (const Property& p : r.properties) {
      // The class's Index property is skipped because "index" carries it, and FromSource adds it
      // back from there.
      if (indexId && p.id == *indexId) continue;  // "index" says it
      const PropertySpec* spec = FindProperty(r.classCode, p.id);
      // Any property whose id the class table lacks, or whose value does not hold the spec's
      // encoding, stops the conversion.
      if (!spec || !HoldsEncoding(p.value, spec->encoding))
        return SourceError(Key(path, "properties"),
                           "expected properties of the class's table, found id " + HexByte(p.id));
      const std::string at = Key(Key(path, "properties"), spec->name);
      // External data is converted with the control's Position. Pictures go to the saver along
      // with the record, property name and JSON path.
      auto value = spec->encoding == Encoding::ExternalData
                       ? DataJson(r, std::get<ExternalData>(p.value), at)
                       : ValueToJson(spec->encoding, p.value, at,
                                     [&](Bytes data, const std::string& jsonPath) {
                                       return save_(PictureToSave{r, spec->name, jsonPath, data});
                                     });
      if (!value) return value;
      properties[std::string(spec->name)] = std::move(*value);
    }
    out["properties"] = std::move(properties);
    if (!r.children.empty()) {
      auto children = ListJson(r.children, Key(path, "children"), depth + 1);
      if (!children) return children;
      out["children"] = std::move(*children);
    }
    return out;
  }

  Result<json> DataJson(const Record& r, const ExternalData& data, const std::string& path) {
    const Property* position = r.Find(PositionPropertyId(r.classCode).value_or(0));
    // The data's extents follow from the Position, so that property must already be in the record
    // and hold a Position.
    if (!position || !std::holds_alternative<Position>(position->value))
      return SourceError(path, "expected the control's Position, from which its data's extents "
                               "follow, found none");
    auto out = ExternalDataToSource(r.progId, data.data, std::get<Position>(position->value),
                                    data.offset);
    // Keeps the data's own offset, prefixes the ProgID and places the error at the Data property's
    // path.
    if (!out)
      return Error{.message = "the data of " + r.progId + ": " + out.error().message,
                   .offset = out.error().offset,
                   .place = path};
    return out;
  }

  const PictureSaver& save_;
};

// ---- source to tree ----

class FromSource {
public:
  explicit FromSource(const PictureLoader& load) : load_(load) {}

  Result<Description> Run(const json& source) {
    // Reads top-level keys, header, window and menus in that order, then checks the rules on the
    // finished tree. A rule error therefore comes only from a source that is otherwise
    // well-formed.
    Description d;
    if (auto keys = Keys(source, "", {"header", "form", "menus"}); !keys) return keys.error();
    if (auto header = AtPath("header", [&] { return ReadHeader(source, d.header); }); !header)
      return header.error();
    // Must be set before any record is read. Each buffer is its own vector in d.storage, so views
    // taken of it keep pointing at the same heap block as the storage grows and as d is returned.
    storage_ = &d.storage;
    // Presence is checked first because const operator[] on a missing key is undefined in the JSON
    // library.
    if (!source.contains("form")) return SourceError("form", "expected the window's record");
    if (auto form = ReadRecord(source["form"], "form", Kind::Window, 0, d.form); !form)
      return form.error();
    if (source.contains("menus")) {
      const json& menus = source["menus"];
      // An empty array is refused, so leaving the key out is the only way to say there are no
      // menus.
      if (!menus.is_array() || menus.empty())
        return SourceError("menus", "expected an array of one or more menu entries");
      if (auto read = ReadList(menus, "menus", Kind::Menu, 1, d.menus); !read) return read.error();
    }
    if (auto rules = FindRuleBreak(d, [&](const Record& r) { return PathOf(d, r); }); !rules)
      return rules.error();
    return d;
  }

private:
  enum class Kind { Window, Control, Menu };

  // Reports the first unknown key in the object's order, listing the known ones. At the root the
  // bare key is the path.
  static Result<void> Keys(const json& j, const std::string& path,
                           std::initializer_list<std::string_view> known) {
    if (!j.is_object()) return SourceError(path, "expected an object");
    for (const auto& [key, value] : j.items()) {
      if (std::find(known.begin(), known.end(), key) != known.end()) continue;
      std::string list;
      for (auto k : known) list += (list.empty() ? "" : ", ") + std::string(k);
      return SourceError(path.empty() ? key : Key(path, key), "expected one of the keys " + list);
    }
    return {};
  }

  Result<void> ReadHeader(const json& source, Header& h) {
    if (!source.contains("header")) return SourceError("header", "expected the header");
    const json& j = source["header"];
    if (auto keys = Keys(j, "header", {"flags", "window", "interface"}); !keys) return keys;
    for (const char* key : {"flags", "window", "interface"})
      if (!j.contains(key)) return SourceError(Key("header", key), "expected a value, found none");
    const auto flags = j["flags"];
    // Negative and fractional numbers fail is_number_unsigned; 256 fails the range, and 255 is
    // kept.
    if (!flags.is_number_unsigned() || flags.get<uint64_t>() > 0xFF)
      return SourceError("header.flags", "expected a whole number from 0 to 255");
    h.flags = static_cast<uint8_t>(flags.get<uint64_t>());
    // A non-string gives a null pointer and so the same message as malformed text.
    for (auto [key, guid] : {std::pair{"window", &h.window}, std::pair{"interface", &h.interfaceId}}) {
      const std::string* text = j[key].get_ptr<const std::string*>();
      const auto parsed = text ? GuidFromText(*text) : std::nullopt;
      if (!parsed)
        return SourceError(Key("header", key),
                           "expected a GUID in registry form, {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}");
      *guid = *parsed;
    }
    // The form class is not written to the source; it is always the format's constant.
    h.formClass = format::kFormClassGuid;
    return {};
  }

  Result<void> ReadList(const json& j, const std::string& path, Kind kind, int depth,
                        Records& out) {
    if (depth > format::kMaxDepth)
      return SourceError(path, "expected records nested at most " +
                                   std::to_string(format::kMaxDepth) + " deep");
    // Sized first so each record is read in place. On failure the list is left part-filled, and
    // Run drops it by returning the error.
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i)
      if (auto read = ReadRecord(j[i], Item(path, i), kind, depth, out[i]); !read) return read;
    return {};
  }

  Result<void> ReadRecord(const json& j, const std::string& path, Kind kind, int depth,
                          Record& r) {
    // A library exception anywhere in the record, without a nearer AtPath, is placed at the
    // record's path.
    return AtPath(path, [&] { return ReadRecordAt(j, path, kind, depth, r); });
  }

  Result<void> ReadRecordAt(const json& j, const std::string& path, Kind kind, int depth,
                            Record& r) {
    if (auto keys = Keys(j, path, {"name", "class", "progId", "index", "properties", "children"});
        !keys)
      return keys;
    // The checks short-circuit, so get_ref is reached only for a string.
    if (!j.contains("name") || !j["name"].is_string() ||
        !IsValidName(j["name"].get_ref<const std::string&>()))
      return SourceError(Key(path, "name"), "expected " + std::string(kNameExpected));
    r.name = j["name"].get<std::string>();

    // A missing or non-string class gives no code, and so fails the fit below.
    const std::string* cls = j.contains("class") ? j["class"].get_ptr<const std::string*>() : nullptr;
    const auto code = cls ? ClassFromName(*cls) : std::nullopt;
    // The window must be Form, menu entries must be Menu, and controls may be any class but those
    // two.
    const bool fits = code && (kind == Kind::Window ? *code == ClassCode::Form
                               : kind == Kind::Menu ? *code == ClassCode::Menu
                                                    : *code != ClassCode::Form && *code != ClassCode::Menu);
    if (!fits)
      return SourceError(Key(path, "class"),
                         kind == Kind::Window ? "expected \"Form\""
                         : kind == Kind::Menu ? "expected \"Menu\""
                                              : "expected one of \"Label\", \"Frame\", "
                                                "\"CommandButton\", \"ComboBox\", \"Line\", "
                                                "\"Image\", \"External\"");
    r.classCode = *code;

    // A ProgID is required on External and refused on every built-in class.
    if (r.classCode == ClassCode::External) {
      if (!j.contains("progId") || !j["progId"].is_string() ||
          !IsValidProgId(j["progId"].get_ref<const std::string&>()))
        return SourceError(Key(path, "progId"), "expected the ProgID of the external control");
      r.progId = j["progId"].get<std::string>();
    } else if (j.contains("progId")) {
      return SourceError(Key(path, "progId"), "expected no ProgID on a built-in class");
    }

    if (j.contains("index")) {
      const json& index = j["index"];
      // The window refuses any index. Elsewhere the index must be a whole number from 0 to 65535,
      // so -1 and 2.5 fail.
      if (kind == Kind::Window || !index.is_number_unsigned() || index.get<uint64_t>() > 0xFFFF)
        return SourceError(Key(path, "index"),
                           kind == Kind::Window ? "expected no index on the window"
                                                : "expected a whole number from 0 to 65535");
      r.isArrayMember = true;
      r.arrayIndex = static_cast<uint16_t>(index.get<uint64_t>());
    }

    if (auto read = ReadProperties(j, path, r); !read) return read;

    if (j.contains("children")) {
      const json& children = j["children"];
      const std::string at = Key(path, "children");
      if (!children.is_array()) return SourceError(at, "expected an array of records");
      // Empty children pass on any class. Only controls are held to CanHoldControls; the window
      // and menu entries may always nest.
      if (!children.empty() && kind == Kind::Control && !CanHoldControls(r.classCode))
        return SourceError(at, "expected no children: a " + *cls + " holds no controls");
      if (auto read = ReadList(children, at, kind == Kind::Menu ? Kind::Menu : Kind::Control,
                               depth + 1, r.children);
          !read)
        return read;
    }
    return {};
  }

  Result<void> ReadProperties(const json& j, const std::string& path, Record& r) {
    const std::string at = Key(path, "properties");
    // A record without properties reads as an empty object; the local lives to the function's end,
    // so the reference stays valid.
    const json empty = json::object();
    const json& properties = j.contains("properties") ? j["properties"] : empty;
    if (!properties.is_object()) return SourceError(at, "expected an object of properties");
    const auto indexId = IndexPropertyId(r.classCode);
    const json* data = nullptr;
    for (const auto& [name, value] : properties.items()) {
      // An unknown name fails, listing the class's property names in table order, Index left out.
      const PropertySpec* spec = FindProperty(r.classCode, name);
      if (!spec) {
        std::string known;
        for (const auto& p : PropertyTable(r.classCode))
          if (!indexId || p.id != *indexId) known += (known.empty() ? "" : ", ") + std::string(p.name);
        return SourceError(Key(at, name), "expected a property of class " +
                                              std::string(*ClassName(r.classCode)) + ": " + known);
      }
      if (indexId && spec->id == *indexId)
        return SourceError(Key(at, name), "expected no Index here: the record's \"index\" gives it");
      if (spec->encoding == Encoding::ExternalData) {
        data = &value;  // after the position, from which its extents follow
        continue;
      }
      const std::string valueAt = Key(at, name);
      const json& given = value;  // clang 14 captures no structured binding
      auto v = AtPath(valueAt, [&] {
        return ValueFromJson(spec->encoding, given, valueAt,
                             [&](const std::string& ref, const std::string& jsonPath) {
                               return LoadPicture(ref, jsonPath);
                             });
      });
      if (!v) return v.error();
      r.properties.push_back(Property{spec->id, std::move(*v)});
    }
    // Data is read after every other property, so the Position is found wherever Data stood in the
    // object.
    if (data) {
      const uint8_t id = FindProperty(r.classCode, "Data")->id;
      const std::string dataPath = Key(at, "Data");
      const Property* position = r.Find(PositionPropertyId(r.classCode).value_or(0));
      if (!position)
        return SourceError(dataPath, "expected the control's Position next to its data, "
                                     "since the data's extents follow from it");
      auto bytes = AtPath(dataPath, [&] {
        return ExternalDataFromSource(r.progId, *data, std::get<Position>(position->value),
                                      dataPath);
      });
      if (!bytes) return bytes.error();
      // The bytes move into storage and the property views storage_->back(), so the data lives as
      // long as the description.
      storage_->push_back(std::move(*bytes));
      r.properties.push_back(Property{id, ExternalData{storage_->back()}});
    }
    // Index comes only from the record's "index", since naming it among the properties is refused.
    if (indexId && r.isArrayMember) r.properties.push_back(Property{*indexId, r.arrayIndex});
    // Sorted by id, so the stored order does not depend on the key order in the source.
    std::sort(r.properties.begin(), r.properties.end(),
              [](const Property& a, const Property& b) { return a.id < b.id; });
    return {};
  }

  Result<Bytes> LoadPicture(const std::string& reference, const std::string& path) {
    auto bytes = load_(reference);
    // The loader's error text is kept whole, its own place and offset included, and placed at the
    // picture's JSON path.
    if (!bytes) return SourceError(path, bytes.error().ToString());
    storage_->push_back(std::move(*bytes));
    return Bytes(storage_->back());
  }

  const PictureLoader& load_;
  std::vector<std::vector<uint8_t>>* storage_ = nullptr;
};

// Finds keys that stand twice in one object, which the parser would
// otherwise take silently, the last one winning.
class DuplicateKeys {
public:
  // Keeps a stack of open containers. Each holds its current key and the keys seen so far, or, for
  // an array, the count of finished elements. Returning true keeps every value.
  bool operator()(int /*depth*/, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start: Open(false); break;
      case json::parse_event_t::array_start: Open(true); break;
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end:
        // The frame is popped before Done, so a finished container counts as one element of the
        // array holding it.
        frames_.pop_back();
        Done();
        break;
      case json::parse_event_t::key: {
        Frame& f = frames_.back();
        f.key = parsed.get<std::string>();
        // Only the first repeat is kept; Path() now names the repeated key, for example
        // "form.properties.Caption".
        if (!f.keys.insert(f.key).second && !duplicate_) duplicate_ = Path();
        break;
      }
      case json::parse_event_t::value: Done(); break;
    }
    return true;
  }
  const std::optional<std::string>& Duplicate() const { return duplicate_; }
  // The JSON path of the value being parsed: where a parse that throws
  // stopped.
  std::string Path() const {
    std::string path;
    for (const Frame& f : frames_)
      path = f.array ? Item(path, f.count) : path.empty() ? f.key : Key(path, f.key);
    return path;
  }

private:
  struct Frame {
    bool array = false;
    size_t count = 0;
    std::string key;
    std::set<std::string> keys;
  };
  void Open(bool array) { frames_.push_back(Frame{array, 0, {}, {}}); }
  void Done() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().count;
  }

  std::vector<Frame> frames_;
  std::optional<std::string> duplicate_;
};

// An object of plain values on one line, if it is short: a font.
std::optional<std::string> Inline(const json& j) {
  // Compared against the text before its closing brace; a longer object is laid out over several
  // lines.
  constexpr size_t kShort = 72;
  std::string out = "{";
  for (const auto& [key, value] : j.items()) {
    if (value.is_structured()) return std::nullopt;
    // The key is dumped as JSON, so quotes and escapes in it stay valid.
    out += (out.size() > 1 ? ", " : "") + json(key).dump() + ": " + value.dump();
  }
  if (out.size() > kShort) return std::nullopt;
  return out + "}";
}

// Pretty JSON, two spaces an indent, with arrays of plain values (positions,
// list entries) and short objects of them (fonts) kept on one line.
void Pretty(const json& j, int indent, std::string& out) {
  const auto pad = [&](int n) { out.append(static_cast<size_t>(n) * 2, ' '); };
  // A non-empty object tries one line first; an empty one falls to dump as "{}".
  if (j.is_object() && !j.empty()) {
    if (auto line = Inline(j)) {
      out += *line;
      return;
    }
    out += "{\n";
    size_t i = 0;
    for (const auto& [key, value] : j.items()) {
      pad(indent + 1);
      out += json(key).dump() + ": ";
      Pretty(value, indent + 1, out);
      out += ++i < j.size() ? ",\n" : "\n";
    }
    pad(indent);
    out += "}";
  } else if (j.is_array() && !j.empty() &&
             std::any_of(j.begin(), j.end(), [](const json& e) { return e.is_structured(); })) {
    out += "[\n";
    for (size_t i = 0; i < j.size(); ++i) {
      pad(indent + 1);
      Pretty(j[i], indent + 1, out);
      out += i + 1 < j.size() ? ",\n" : "\n";
    }
    pad(indent);
    out += "]";
  } else if (j.is_array()) {
    out += "[";
    for (size_t i = 0; i < j.size(); ++i) out += (i ? ", " : "") + j[i].dump();
    out += "]";
  } else {
    out += j.dump();
  }
}

}  // namespace

Result<json> DescriptionToJson(const Description& description, const PictureSaver& savePicture) {
  // Wraps the whole run, so an exception that escapes every inner AtPath is placed at "(source)".
  return AtPath("(source)", [&] { return ToSource(savePicture).Run(description); });
}

Result<std::string> DescriptionToSource(const Description& description,
                                        const PictureSaver& savePicture) {
  auto j = DescriptionToJson(description, savePicture);
  if (!j) return j.error();
  // dump throws on strings that are not valid UTF-8, and AtPath turns that into an error.
  return AtPath("(source)", [&]() -> Result<std::string> {
    std::string text;
    Pretty(*j, 0, text);
    return text + "\n";
  });
}

Result<Description> JsonToDescription(const json& source, const PictureLoader& loadPicture) {
  return AtPath("(source)", [&] { return FromSource(loadPicture).Run(source); });
}

Result<Description> SourceToDescription(std::string_view text, const PictureLoader& loadPicture) {
  // Passed through std::ref, so the parser calls this object rather than a copy. Its Path()
  // afterwards says where a throwing parse stopped.
  DuplicateKeys duplicates;
  json source;
  try {
    source = json::parse(text, std::ref(duplicates));
  } catch (const json::parse_error& e) {
    // Parse errors already give their position in the text, so the path stays "(source)".
    return SourceError("(source)", "expected JSON: " + JsonFault(e));
  } catch (const json::out_of_range& e) {
    // A number beyond a double ("1e400"): named by where the parse stopped.
    return SourceError(duplicates.Path(), "expected a number within the range of a double: " +
                                              JsonFault(e));
  } catch (const json::exception& e) {
    return SourceError(duplicates.Path(), "expected JSON: " + JsonFault(e));
  }
  // Checked only after the whole text has parsed, reporting the first repeated key.
  if (duplicates.Duplicate())
    return SourceError(*duplicates.Duplicate(), "expected each key once in an object, found "
                                                "this one again");
  return JsonToDescription(source, loadPicture);
}

}  // namespace lukora::description
