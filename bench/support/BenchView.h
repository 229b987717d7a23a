#pragma once
// The editing view the view benchmarks drive: the default paper's first
// card shown in a 1000 x 700 view with the grid on, at a zoom preset.
#include "app/document/Kadri7Doc.h"
#include "view/Kadri7View.h"

#include <cstdint>
#include <memory>

class CVxPartsPage;

class BenchView {
public:
    // zoomPercent: one of the zoom presets (std::invalid_argument for
    // another); std::runtime_error when the default paper is missing.
    explicit BenchView(int64_t zoomPercent);

    CVxPartsPage& Card() { return *view->GetCurrentCard(); }

    CKadri7Doc doc;
    std::unique_ptr<CKadri7View> view;
};
