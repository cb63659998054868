// Trading rule simulation: the best rule of each stock.
#pragma once

void SelectBestRule();
