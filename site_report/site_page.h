// The page of one estimated site: inputs, estimates, plot, warnings and provenance.
#pragma once

#include <string>

#include "api/site_answer.h"
#include "api/site_row.h"
#include "site_report/report_run.h"

namespace floodfreq::site_report {

/// The page of the site of `row` with its `estimate`, as one self-contained
/// HTML5 document (its style and plot inside, no script): the inputs as given
/// with units and the regions' observed ranges (values out of range marked),
/// the table of estimates (return period, annual exceedance probability,
/// discharge, standard error, equivalent years, each interval, the method of
/// each row, and the rows without the adjustment, the gaged and regression
/// discharges of weighted rows and each region's discharge of a basin when
/// there are such), the proximity outcome, the plot, every warning in words
/// and the provenance of `run`. Printed, it fills one A4 or Letter page, the
/// site in its page header and the provenance in its footer.
std::string site_page(const ReportRun& run, const api::SiteRow& row, const api::Estimate& estimate);

/// Every warning of an estimate (a basin's: those of each of its regions), in
/// the order the page lists them.
std::size_t warning_count(const api::Estimate& estimate);

/// The style both the site pages and the index use.
std::string_view report_style();

}  // namespace floodfreq::site_report
