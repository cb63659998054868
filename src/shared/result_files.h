// The names of the files that the steps write, append or delete in the stock
// folder, gathered from each step's own tables, so a launch can make sure no
// stock's history file shares a name with one of them.
#pragma once

#include <ranges>
#include <string>
#include <vector>

using FileNames = std::vector<std::string>;

// A row of a list table: its list file and its record file (nullptr when the
// list keeps none).
template <class Row>
    requires requires(const Row& row) {
        row.list;
        row.record;
    }
void AddRowFiles(const Row& row, FileNames& names) {
    names.emplace_back(row.list);
    if (row.record) names.emplace_back(row.record);
}

// Every row of a list table.
template <std::ranges::range Rows>
void AddRowFiles(const Rows& rows, FileNames& names) {
    for (const auto& row : rows) AddRowFiles(row, names);
}
