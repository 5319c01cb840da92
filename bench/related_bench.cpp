// Scraping a search result page as large as the lookup reads: the step of the related products
// lookup that a stop request cannot cut short, so its time bounds how long closing the window
// may wait for the lookup. The block search is also timed against the regular expression it
// replaced, which backtracks quadratically on hostile pages.
#include "core/related/siteproducts.h"

#include <QRegularExpression>
#include <benchmark/benchmark.h>

namespace {
constexpr qsizetype pageLimit = 512 * 1024;

QByteArray block(int i)
{
    const QByteArray n = QByteArray::number(i);
    return "<div class=\"foto\"><a href=\"/en/product/" + n + "\"><img src=\"/img/" + n +
           ".jpg\" title=\"Product " + n + "\"></a></div>\n";
}

QByteArray filled(QByteArray page, const QByteArray& unit)
{
    while (page.size() < pageLimit)
        page += unit;
    page.truncate(pageLimit);
    return page;
}

// A realistic page: thirty products, then the rest of the site's markup.
QByteArray ordinaryPage()
{
    QByteArray products;
    for (int i = 0; i < 30; ++i)
        products += block(i);
    return filled(products, "<div class=\"menu\"><a href=\"/x\">Menu entry</a></div>\n");
}

// Nothing but product blocks: the limit of thirty products ends the scan early.
QByteArray onlyBlocks()
{
    QByteArray blocks;
    for (int i = 0; blocks.size() < pageLimit; ++i)
        blocks += block(i);
    return filled(blocks, " ");
}

// Hostile: block starts and link ends everywhere, but no closing </div> after them, so every
// candidate block looks ahead to the end of the page in vain.
QByteArray blocksWithoutEnd()
{
    return filled({}, "<div class=\"foto\"><a href=\"/p\">x</a>");
}

// Hostile: nothing but block starts and one link end at the very end, without a closing </div>:
// every block start looks through the rest of the page for its end.
QByteArray blockStartsOnly()
{
    QByteArray page = filled({}, "<div class=\"foto\">x");
    page.chop(4);
    return page + "</a>";
}

void scrape(benchmark::State& state, const QByteArray& page)
{
    const QUrl site(QStringLiteral("https://www.example.com"));
    for (auto _ : state)
        benchmark::DoNotOptimize(FindSiteProducts(page, site, 30));
    state.SetBytesProcessed(state.iterations() * page.size());
}

void scanBlocks(benchmark::State& state, const QByteArray& page)
{
    const QString text = QString::fromUtf8(page);
    qsizetype found = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(found = ProductBlocks(text).size());
    state.counters["blocks"] = double(found);
}

// The expression the blocks were found with before, for comparison only.
void expressionBlocks(benchmark::State& state, const QByteArray& page)
{
    static const QRegularExpression expression(
        QStringLiteral("(?<=<div class=\"foto\">).*?(?=</a>.*</div>)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QString text = QString::fromUtf8(page);
    qsizetype found = 0;
    for (auto _ : state) {
        found = 0;
        for (auto matches = expression.globalMatch(text); matches.hasNext(); matches.next())
            ++found;
        benchmark::DoNotOptimize(found);
    }
    state.counters["blocks"] = double(found);
}

void BM_ScrapeOrdinaryPage(benchmark::State& state)
{
    scrape(state, ordinaryPage());
}
BENCHMARK(BM_ScrapeOrdinaryPage)->Unit(benchmark::kMillisecond);
void BM_ScrapeOnlyBlocks(benchmark::State& state)
{
    scrape(state, onlyBlocks());
}
BENCHMARK(BM_ScrapeOnlyBlocks)->Unit(benchmark::kMillisecond);
void BM_ScrapeBlocksWithoutEnd(benchmark::State& state)
{
    scrape(state, blocksWithoutEnd());
}
BENCHMARK(BM_ScrapeBlocksWithoutEnd)->Unit(benchmark::kMillisecond);
void BM_ScrapeBlockStartsOnly(benchmark::State& state)
{
    scrape(state, blockStartsOnly());
}
BENCHMARK(BM_ScrapeBlockStartsOnly)->Unit(benchmark::kMillisecond);

void BM_BlocksScan(benchmark::State& state, QByteArray (*page)())
{
    scanBlocks(state, page());
}
void BM_BlocksExpression(benchmark::State& state, QByteArray (*page)())
{
    expressionBlocks(state, page());
}
BENCHMARK_CAPTURE(BM_BlocksScan, ordinary, ordinaryPage)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BlocksExpression, ordinary, ordinaryPage)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BlocksScan, withoutEnd, blocksWithoutEnd)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BlocksExpression, withoutEnd, blocksWithoutEnd)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_BlocksScan, blockStartsOnly, blockStartsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BlocksExpression, blockStartsOnly, blockStartsOnly)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
} // namespace

BENCHMARK_MAIN();
