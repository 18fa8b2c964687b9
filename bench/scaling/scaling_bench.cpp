// How the operations a received form can make grow scale with it: each case
// runs from 100 levels (or binding objects) up to the bound a package may
// reach, and reports the time per level ("per_level") and the fitted
// complexity, which must stay linear (flat time per level).
//
//   build/bin/scaling_bench
//
// - GetBookMark of a bookmark inside N nested controls in a table cell;
// - SetBookMark of a bookmark that starts N levels deep in one branch and
//   ends N levels deep in another;
// - a caption written into a label bound to a node N levels deep in its
//   custom XML item (the path walk and the item written back);
// - a click on a form whose binding calls N declared objects (the bindings
//   check and run), and reading a bindings part with N objects and bindings.
//   Past some ten thousand objects their look-up tables outgrow the CPU's
//   caches and the time per object rises a little; the fit stays O(N).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "host/bindings/runner.h"
#include "platform/document/document.h"
#include "platform/ooxml/xml_part.h"
#include "tests/fixtures/docx_builder.h"
#include "tests/fixtures/scratch_dir.h"

namespace {

std::shared_ptr<document::Document> open(const fixtures::DocxBuilder& b) {
  static fixtures::ScratchDir dir;
  static int count = 0;
  const auto file = dir / ("form-" + std::to_string(++count) + ".docx");
  b.write(file);
  return document::Document::open(file);
}

void per_level(benchmark::State& state) {
  state.SetComplexityN(state.range(0));
  state.counters["per_level"] =
      benchmark::Counter(static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
}

// Cell paragraph content stands at depth 7 (document, body, tbl, tr, tc, p);
// each control adds two levels (sdt, sdtContent), the bookmark's run two.
constexpr std::int64_t max_controls = (ooxml::max_xml_depth - 7 - 2) / 2;
// Paragraph content stands at depth 4; each smart tag adds one level.
constexpr std::int64_t max_tags = ooxml::max_xml_depth - 4 - 2;

void BM_GetBookMarkInNestedControls(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  auto doc = open(fixtures::DocxBuilder().table({{fixtures::cell({fixtures::raw(fixtures::nested(
      "<w:sdt><w:sdtPr><w:richText/></w:sdtPr><w:sdtContent>",
      "<w:bookmarkStart w:id=\"1\" w:name=\"S_1\"/><w:r><w:t>值</w:t></w:r><w:bookmarkEnd w:id=\"1\"/>",
      "</w:sdtContent></w:sdt>", n))})}}));
  for (auto _ : state) benchmark::DoNotOptimize(doc->bookmark_text(u"S_1"));
  per_level(state);
}

void BM_SetBookMarkAcrossDeepBranches(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  auto doc = open(fixtures::DocxBuilder().paragraph({fixtures::raw(
      fixtures::nested("<w:smartTag>", "<w:bookmarkStart w:id=\"1\" w:name=\"S_1\"/><w:r><w:t>旧</w:t></w:r>",
                       "</w:smartTag>", n) +
      fixtures::nested("<w:smartTag>", "<w:r><w:t>值</w:t></w:r><w:bookmarkEnd w:id=\"1\"/>", "</w:smartTag>", n))}));
  int round = 0;
  for (auto _ : state) doc->set_bookmark_text(u"S_1", u"新值 " + text::number(++round));
  per_level(state);
}

// A label bound to a node N levels deep in its custom XML item, by a path
// of N steps: each write walks the path and writes the item.
fixtures::DocxBuilder deeply_bound_label(std::size_t n) {
  std::string xpath;
  for (std::size_t i = 0; i < n; ++i) xpath += "/ns0:a[1]";
  fixtures::DocxBuilder b;
  b.custom_xml_item("{5D2A3B4C-1E6F-4A7B-9C8D-0E1F2A3B4C5D}",
                    "<?xml version=\"1.0\"?><a xmlns=\"urn:deep\">" + fixtures::nested("<a>", "旧", "</a>", n - 1) + "</a>")
      .paragraph({fixtures::bound_label("lbl", "{5D2A3B4C-1E6F-4A7B-9C8D-0E1F2A3B4C5D}", xpath,
                                        "xmlns:ns0='urn:deep'", "<w:r><w:t>旧</w:t></w:r>")});
  return b;
}

// The custom XML item may nest as deep as any part less its root.
constexpr std::int64_t max_item_levels = ooxml::max_xml_depth;

void BM_CaptionOfADeeplyBoundLabel(benchmark::State& state) {
  auto doc = open(deeply_bound_label(static_cast<std::size_t>(state.range(0))));
  int round = 0;
  for (auto _ : state) doc->set_control_caption(u"lbl", u"新值 " + text::number(++round));
  per_level(state);
}

// Objects that accept every call.
class Idle : public automation::Object {
 public:
  const automation::InterfaceInfo& interface_info() const override {
    static const automation::InterfaceInfo info{
        u"_Idle", u"{00000000-0000-0000-0000-000000000000}",
        {{1, u"Set_Fid", automation::invoke_method, {{u"FSID", automation::ParamType::text}}, false,
          automation::ParamType::variant, true}}};
    return info;
  }

 protected:
  automation::Variant dispatch(const automation::Member&, unsigned, std::vector<automation::Variant>&) override {
    return {};
  }
};

class IdleObjects : public bindings::ObjectSource {
 public:
  std::optional<automation::InterfaceInfo> interface_of(text::TextView) override { return Idle().interface_info(); }
  automation::Ref<automation::Object> create(text::TextView) override { return automation::make_object<Idle>(); }
};

// N objects, N bindings; the binding of lbl0 calls every object once.
std::string bindings_part(std::size_t n) {
  std::string xml = "<bindings xmlns=\"urn:formdesk:bindings\" edition=\"special\">";
  for (std::size_t i = 0; i < n; ++i)
    xml += "<object id=\"o" + std::to_string(i) + "\" progid=\"Brenlow.Sys_ConnDb\"/>";
  xml += "<binding control=\"lbl0\">";
  for (std::size_t i = 0; i < n; ++i)
    xml += "<call object=\"o" + std::to_string(i) + "\" member=\"Set_Fid\"><text>x</text></call>";
  xml += "</binding>";
  for (std::size_t i = 1; i < n; ++i)
    xml += "<binding control=\"lbl" + std::to_string(i) + "\"><call object=\"o0\" member=\"Set_Fid\">"
           "<text>x</text></call></binding>";
  return xml + "</bindings>";
}

void BM_ClickWithManyBindingObjects(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  automation::enter_apartment();
  auto doc = open(fixtures::DocxBuilder().paragraph({fixtures::label("lbl0", "x")}));
  const bindings::Bindings b = bindings::read_bindings(bindings_part(n));
  IdleObjects objects;
  for (auto _ : state) {
    const bindings::RunLog log = bindings::run_binding(b, u"lbl0", doc, objects);
    if (!log.ok()) state.SkipWithError(log.describe().c_str());
  }
  per_level(state);
}

void BM_ReadBindingsWithManyObjects(benchmark::State& state) {
  const std::string xml = bindings_part(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(bindings::read_bindings(xml));
  per_level(state);
}

}  // namespace

BENCHMARK(BM_GetBookMarkInNestedControls)->RangeMultiplier(2)->Range(100, max_controls)->Complexity(benchmark::oN);
BENCHMARK(BM_SetBookMarkAcrossDeepBranches)->RangeMultiplier(2)->Range(100, max_tags)->Complexity(benchmark::oN);
BENCHMARK(BM_CaptionOfADeeplyBoundLabel)->RangeMultiplier(2)->Range(100, max_item_levels)->Complexity(benchmark::oN);
BENCHMARK(BM_ClickWithManyBindingObjects)->RangeMultiplier(4)->Range(100, 100000)->Complexity(benchmark::oN);
BENCHMARK(BM_ReadBindingsWithManyObjects)->RangeMultiplier(4)->Range(100, 100000)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
