// Scraping a search result page as large as the lookup reads: the step of the related products
// lookup that a stop request cannot cut short, so its time bounds how long closing the window
// may wait for the lookup.
#include "related/siteproducts.h"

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

void scrape(benchmark::State& state, const QByteArray& page)
{
    const QUrl site(QStringLiteral("https://www.example.com"));
    for (auto _ : state)
        benchmark::DoNotOptimize(FindSiteProducts(page, site, 30));
    state.SetBytesProcessed(state.iterations() * page.size());
}

// A realistic page: thirty products, then the rest of the site's markup.
void BM_ScrapeOrdinaryPage(benchmark::State& state)
{
    QByteArray products;
    for (int i = 0; i < 30; ++i)
        products += block(i);
    scrape(state, filled(products, "<div class=\"menu\"><a href=\"/x\">Menu entry</a></div>\n"));
}
BENCHMARK(BM_ScrapeOrdinaryPage)->Unit(benchmark::kMillisecond);

// Nothing but product blocks: the limit of thirty products ends the scan early.
void BM_ScrapeOnlyBlocks(benchmark::State& state)
{
    QByteArray blocks;
    for (int i = 0; blocks.size() < pageLimit; ++i)
        blocks += block(i);
    scrape(state, filled(blocks, " "));
}
BENCHMARK(BM_ScrapeOnlyBlocks)->Unit(benchmark::kMillisecond);

// A hostile page: block starts and link ends everywhere, but no closing </div> after them, so
// every candidate block looks ahead to the end of the page in vain.
void BM_ScrapeBlocksWithoutEnd(benchmark::State& state)
{
    scrape(state, filled({}, "<div class=\"foto\"><a href=\"/p\">x</a>"));
}
BENCHMARK(BM_ScrapeBlocksWithoutEnd)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
