#include "core/diff.hpp"

#include <algorithm>
#include <cstddef>
#include <istream>
#include <ostream>
#include <span>
#include <vector>

// dtl's headers include <iostream> only to name std::cout as the default
// stream of printing functions this file never calls. With GCC's library
// every file that includes <iostream> makes the program build the standard
// streams and the whole locale when it starts: a third of a millisecond of
// every run of vyx-config, most of what a `show` costs beyond starting a
// process. The stream is declared here instead, as <iostream> declares it,
// and <iostream> is kept out.
#if defined(__GLIBCXX__) && !defined(_GLIBCXX_IOSTREAM)
#define _GLIBCXX_IOSTREAM 1
namespace std {
extern ostream cout;
}
#endif
#include <dtl/dtl.hpp>

#include "core/session.hpp"

namespace vyx {

namespace {

// The lines of a text, each with its line end: a line runs through its LF,
// and a last line without one is a line too.
std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t lf = text.find('\n', start);
        const std::size_t end = lf == std::string_view::npos ? text.size() : lf + 1;
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

enum class Op : char { Keep = ' ', Remove = '-', Add = '+' };

struct Edit {
    Op op;
    std::string_view line;
};

// The edit script of the middle parts the texts do not share. Above this
// many lines on both sides a changed middle is shown as removed and added
// whole: the shortest script costs about the product of the sizes there, and
// a file whose every line end changes has nothing to align anyway.
constexpr std::size_t kAlignLimit = 20000;

void appendScript(std::span<const std::string_view> a, std::span<const std::string_view> b,
                  std::vector<Edit>& out) {
    if (a.empty() || b.empty() || (a.size() > kAlignLimit && b.size() > kAlignLimit)) {
        for (const std::string_view line : a) {
            out.push_back({Op::Remove, line});
        }
        for (const std::string_view line : b) {
            out.push_back({Op::Add, line});
        }
        return;
    }
    using Lines = std::vector<std::string_view>;
    dtl::Diff<std::string_view, Lines> diff(Lines(a.begin(), a.end()), Lines(b.begin(), b.end()));
    diff.onHuge();
    diff.compose();
    // dtl gives removals and additions in the order it found them; a hunk
    // lists a run's removals before its additions, as diff -u does.
    std::vector<Edit> added;
    for (const auto& [line, info] : diff.getSes().getSequence()) {
        if (info.type == dtl::SES_ADD) {
            added.push_back({Op::Add, line});
            continue;
        }
        if (info.type == dtl::SES_COMMON) {
            out.insert(out.end(), added.begin(), added.end());
            added.clear();
        }
        out.push_back({info.type == dtl::SES_DELETE ? Op::Remove : Op::Keep, line});
    }
    out.insert(out.end(), added.begin(), added.end());
}

// "start,count" of a hunk side, as diff -u writes it: the count is left out
// when it is 1, and an empty side names the line before it.
std::string range(std::size_t first, std::size_t count) {
    if (count == 1) {
        return std::to_string(first);
    }
    return std::to_string(count == 0 ? first - 1 : first) + "," + std::to_string(count);
}

void appendLine(std::string& out, Op op, std::string_view line) {
    out.push_back(static_cast<char>(op));
    out.append(line);
    if (!line.ends_with('\n')) {
        out.append("\n\\ No newline at end of file\n");
    }
}

// The edit script from `a` to `b`: the shared first and last lines need no
// alignment, the lines between them are aligned.
std::vector<Edit> editScript(const std::vector<std::string_view>& a,
                             const std::vector<std::string_view>& b) {
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head]) {
        ++head;
    }
    std::size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head &&
           a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) {
        ++tail;
    }
    std::vector<Edit> script;
    script.reserve(head + tail + (a.size() - head - tail) + (b.size() - head - tail));
    for (std::size_t i = 0; i < head; ++i) {
        script.push_back({Op::Keep, a[i]});
    }
    appendScript(std::span(a).subspan(head, a.size() - head - tail),
                 std::span(b).subspan(head, b.size() - head - tail), script);
    for (std::size_t i = a.size() - tail; i < a.size(); ++i) {
        script.push_back({Op::Keep, a[i]});
    }
    return script;
}

// Where the hunk whose first change is at `change` ends: it runs on while
// the kept lines between two changes are at most 2 x 3, and takes up to
// three kept lines after its last change.
std::size_t hunkEnd(const std::vector<Edit>& script, std::size_t change) {
    std::size_t end = change;
    for (;;) {
        while (end < script.size() && script[end].op != Op::Keep) {
            ++end;
        }
        std::size_t kept = end;
        while (kept < script.size() && script[kept].op == Op::Keep) {
            ++kept;
        }
        if (kept < script.size() && kept - end <= 2 * kDiffContext) {
            end = kept;
            continue;
        }
        return std::min(kept, end + kDiffContext);
    }
}

// Writes the lines script[start, end) as one hunk whose first lines are
// `lineA` and `lineB` of the two texts; they become the lines after it.
void writeHunk(const std::vector<Edit>& script, std::size_t start, std::size_t end,
               std::size_t& lineA, std::size_t& lineB, std::string& out) {
    std::size_t countA = 0;
    std::size_t countB = 0;
    std::string body;
    for (std::size_t k = start; k < end; ++k) {
        countA += script[k].op != Op::Add ? 1u : 0u;
        countB += script[k].op != Op::Remove ? 1u : 0u;
        appendLine(body, script[k].op, script[k].line);
    }
    out.append("@@ -")
        .append(range(lineA, countA))
        .append(" +")
        .append(range(lineB, countB))
        .append(" @@\n")
        .append(body);
    lineA += countA;
    lineB += countB;
}

// Hunks: every change with up to three kept lines around it; changes whose
// context would touch or overlap share one hunk.
void writeHunks(const std::vector<Edit>& script, std::string& out) {
    std::size_t i = 0;
    std::size_t lineA = 1; // line numbers, in each text, of script[i]
    std::size_t lineB = 1;
    while (i < script.size()) {
        std::size_t change = i;
        while (change < script.size() && script[change].op == Op::Keep) {
            ++change;
        }
        if (change == script.size()) {
            return;
        }
        const std::size_t skip = change - i;
        const std::size_t lead = std::min(skip, kDiffContext);
        lineA += skip - lead;
        lineB += skip - lead;
        i = hunkEnd(script, change);
        writeHunk(script, change - lead, i, lineA, lineB, out);
    }
}

} // namespace

std::string unifiedDiff(std::string_view before, std::string_view after,
                        std::string_view beforeName, std::string_view afterName) {
    if (before == after) {
        return {};
    }
    const std::vector<Edit> script = editScript(linesOf(before), linesOf(after));
    std::string out;
    out.append("--- ").append(beforeName).append("\n");
    out.append("+++ ").append(afterName).append("\n");
    writeHunks(script, out);
    return out;
}

FileStatus fileDiff(const std::string& path, std::string_view after, std::string_view afterName,
                    std::string& diff) {
    const SaveLock lock(path);
    std::string text;
    std::string before;
    FileStamp stamp;
    if (const FileStatus s = lock.read(text, stamp, &before); !s.ok()) {
        return s;
    }
    const std::string name(kConfigFileName);
    diff = unifiedDiff(before, after, name, name + " (" + std::string(afterName) + ")");
    return {};
}

FileStatus saveDiff(const Session& session, std::string_view after, std::string& diff) {
    std::string text;
    if (const FileStatus s = session.textToSave(text); !s.ok()) {
        return s;
    }
    return fileDiff(session.path(), text, after, diff);
}

} // namespace vyx
