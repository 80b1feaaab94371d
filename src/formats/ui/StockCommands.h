#pragma once

namespace quillet {

struct AppState;
struct StockProduct;
class FindStockWindow;
class StockCatalogue;
class Workspace;

// Connects Formats > Find Stock... and the recent stocks below it.
void installStockCommands(Workspace &workspace);

// Shows the one Find Stock window over a catalogue (the installed one, read on first use).
FindStockWindow *showFindStock(Workspace &workspace, AppState &state, const StockCatalogue &catalogue);

// Makes a product the layout as a standard format does, names it in the Form Editor's
// caption and puts it first among the recent stocks.
void chooseStock(Workspace &workspace, AppState &state, const StockProduct &product);

// Rebuilds the recent stocks at the foot of the Formats menu from the user's settings.
void refreshRecentStocks(Workspace &workspace);

} // namespace quillet
