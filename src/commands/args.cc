/*
 * Turns the JSON body of a channel request into typed argument values for one command. The
 * constructor parses the body once; text, boolean, entries and pairs then go through lookup to
 * find their key, and check its type. They share a sticky failure state: the first problem is
 * recorded, later reads return empty or false, and failure builds the reply from it. A handler
 * therefore reads its arguments first and tests failed() before using them, since a default looks
 * like a real value.
 */
#include "commands/args.h"

#include "json/json_read.h"

namespace tj {

ArgDecoder::ArgDecoder(const ChannelRequest& request, std::string_view command)
    : command_(command) {
  // No key has been asked for yet, so a bad body is only noted here; lookup reports it under the
  // first key that is read.
  if (request.raw) {
    body_problem_ = "the call carried a raw byte body instead of JSON arguments";
    return;
  }
  args_ = parse_json(request.body);
  if (!args_) {
    body_problem_ = "the arguments are not valid JSON";
  } else if (!args_->is_object()) {
    // The kind is read from args_ before reset empties it; after that, one test in lookup covers
    // both unparsable and non-object bodies.
    body_problem_ = "the arguments are " + json_kind(*args_) + ", not an object";
    args_.reset();
  }
}

void ArgDecoder::fail(std::string_view key, std::string detail) {
  if (failed_) return;
  failed_ = true;
  failed_key_ = std::string(key);
  detail_ = std::move(detail);
}

ChannelReply ArgDecoder::failure() const {
  return error_reply(undecodable_text(command_, failed_key_, detail_), kUndecodable);
}

nlohmann::json* ArgDecoder::lookup(std::string_view key) {
  if (failed_) return nullptr;
  if (!args_) {
    fail(key, body_problem_);
    return nullptr;
  }
  auto it = args_->find(key);
  if (it == args_->end()) {
    fail(key, "command " + command_ + " missing required key " + std::string(key));
    return nullptr;
  }
  // Points into args_, and is non-const so that the readers can move strings out of it.
  return &*it;
}

std::string ArgDecoder::text(std::string_view key) {
  nlohmann::json* v = lookup(key);
  if (v == nullptr) return {};
  if (!v->is_string()) {
    fail(key, "invalid type: " + json_kind(*v) + ", expected a string");
    return {};
  }
  // Moved rather than copied, so a key is good for one read: a second one would find a string
  // whose content is unspecified.
  return std::move(v->get_ref<std::string&>());
}

bool ArgDecoder::boolean(std::string_view key) {
  nlohmann::json* v = lookup(key);
  if (v == nullptr) return false;
  if (!v->is_boolean()) {
    fail(key, "invalid type: " + json_kind(*v) + ", expected a boolean");
    return false;
  }
  return v->get<bool>();
}

namespace {

// Reads one Entry in either request form; on failure sets `problem`.
bool read_entry(nlohmann::json& item, Entry& out, std::string& problem) {
  if (auto dup = duplicate_key_of(item)) {
    problem = "duplicate field `" + *dup + "`";
    return false;
  }
  if (item.is_object()) {
    auto ns = item.find("ns");
    if (ns == item.end()) {
      problem = "missing field `ns`";
      return false;
    }
    if (!ns->is_string()) {
      problem = "invalid type: " + json_kind(*ns) + ", expected a string for `ns`";
      return false;
    }
    auto key = item.find("key");
    if (key == item.end()) {
      problem = "missing field `key`";
      return false;
    }
    if (!key->is_string()) {
      problem = "invalid type: " + json_kind(*key) + ", expected a string for `key`";
      return false;
    }
    auto value = item.find("value");
    // Absent and null are both accepted and leave out.value empty; a string, even "", sets it.
    if (value != item.end() && !value->is_null() && !value->is_string()) {
      problem = "invalid type: " + json_kind(*value) + ", expected a string or null for `value`";
      return false;
    }
    // The checks all come before the first move, so a refused item leaves out unchanged.
    out.ns = std::move(ns->get_ref<std::string&>());
    out.key = std::move(key->get_ref<std::string&>());
    if (value != item.end() && value->is_string()) {
      out.value = std::move(value->get_ref<std::string&>());
    } else {
      out.value.reset();
    }
    return true;
  }
  if (item.is_array()) {
    if (item.size() != 3) {
      problem =
          "invalid length " + std::to_string(item.size()) + ", expected an array of 3 elements";
      return false;
    }
    if (!item[0].is_string() || !item[1].is_string()) {
      problem = "invalid type: expected namespace and key as strings";
      return false;
    }
    if (!item[2].is_null() && !item[2].is_string()) {
      problem = "invalid type: " + json_kind(item[2]) + ", expected a string or null as value";
      return false;
    }
    out.ns = std::move(item[0].get_ref<std::string&>());
    out.key = std::move(item[1].get_ref<std::string&>());
    if (item[2].is_string()) {
      out.value = std::move(item[2].get_ref<std::string&>());
    } else {
      out.value.reset();
    }
    return true;
  }
  problem = "invalid type: " + json_kind(item) + ", expected struct Entry";
  return false;
}

}  // namespace

std::vector<Entry> ArgDecoder::entries(std::string_view key) {
  nlohmann::json* v = lookup(key);
  if (v == nullptr) return {};
  if (!v->is_array()) {
    fail(key, "invalid type: " + json_kind(*v) + ", expected a sequence");
    return {};
  }
  // Sized up front so that item i fills slot i. One bad item drops the whole list: with a good
  // item 0 and a bad item 1, the result is empty and the detail starts with "entry 1: ".
  std::vector<Entry> out(v->size());
  std::string problem;
  for (std::size_t i = 0; i < v->size(); ++i) {
    if (!read_entry((*v)[i], out[i], problem)) {
      fail(key, "entry " + std::to_string(i) + ": " + problem);
      return {};
    }
  }
  return out;
}

std::vector<KeyValue> ArgDecoder::pairs(std::string_view key) {
  nlohmann::json* v = lookup(key);
  if (v == nullptr) return {};
  if (!v->is_array()) {
    fail(key, "invalid type: " + json_kind(*v) + ", expected a sequence");
    return {};
  }
  std::vector<KeyValue> out(v->size());
  for (std::size_t i = 0; i < v->size(); ++i) {
    nlohmann::json& item = (*v)[i];
    // The tests run left to right, so elements are indexed only in an array of exactly two. For
    // ["a"] the size test fails and the detail ends in " of 1 elements".
    if (!item.is_array() || item.size() != 2 || !item[0].is_string() || !item[1].is_string()) {
      fail(key, "entry " + std::to_string(i) +
                    ": expected an array of two strings (key, value), got " + json_kind(item) +
                    (item.is_array() ? " of " + std::to_string(item.size()) + " elements" : ""));
      return {};
    }
    out[i].key = std::move(item[0].get_ref<std::string&>());
    out[i].value = std::move(item[1].get_ref<std::string&>());
  }
  return out;
}

}  // namespace tj
