#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include <unistd.h>

#include "server/server.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void OnSignal(int) { stopRequested = 1; }

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"The local back-end of the game. The bearer token is read from VANTOREL_TOKEN."};
    std::string dataDir;
    int port = 0;
    std::string contentDir = vantorel::DefaultContentDir().string();
    app.add_option("--data-dir", dataDir, "folder of the server's state")->required();
    app.add_option("--port", port, "loopback port to listen on, 0 for a free one")->check(CLI::Range(0, 65535));
    app.add_option("--content", contentDir, "folder of the offer lists, texts and overrides");
    int markTester = 0;
    int unmarkTester = 0;
    app.add_option("--mark-tester", markTester,
                   "marks the player with this id as a tester (who may open the tester tools), then exits")
        ->check(CLI::PositiveNumber);
    app.add_option("--unmark-tester", unmarkTester, "takes the tester mark from the player with this id, then exits")
        ->check(CLI::PositiveNumber);
    int resetPurchases = 0;
    app.add_option("--reset-purchases", resetPurchases,
                   "forgets what the player with this id has bought (tester or not), then exits")
        ->check(CLI::PositiveNumber);
    CLI11_PARSE(app, argc, argv);

    const char* token = std::getenv("VANTOREL_TOKEN");
    if (token == nullptr || *token == '\0') {
        std::cerr << "vantorel-server: set VANTOREL_TOKEN to the bearer token the clients will send\n";
        return 2;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    vantorel::Server server;
    const bool operatorOnly = markTester > 0 || unmarkTester > 0 || resetPurchases > 0;
    try {
        const std::string address = server.Start(dataDir, operatorOnly ? 0 : port, token, contentDir);
        if (!operatorOnly) std::cout << "listening on " << address << std::endl;
    } catch (const std::exception& e) {
        std::cerr << "vantorel-server: " << e.what() << "\n";
        return 1;
    }
    if (operatorOnly) {
        const int id = markTester > 0 ? markTester : unmarkTester > 0 ? unmarkTester : resetPurchases;
        const bool changed = resetPurchases > 0 ? server.ResetPurchases(id) : server.SetTester(id, markTester > 0);
        server.Stop();
        if (!changed) {
            std::cerr << "vantorel-server: there is no player " << id << " in " << dataDir << "\n";
            return 1;
        }
        std::cout << "player " << id
                  << (resetPurchases > 0 ? " has bought nothing now"
                      : markTester > 0   ? " is now a tester"
                                         : " is no longer a tester")
                  << std::endl;
        return 0;
    }
    while (!stopRequested) pause();
    server.Stop();
    return 0;
}
