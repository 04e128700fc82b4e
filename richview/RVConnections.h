#pragma once
// Connections to the signals of the document an editor shows, let go of together when it shows
// another: a document put aside may be shown again, and must not drive what follows the one shown.

#include <QObject>
#include <vector>

class RVConnections
{
public:
    RVConnections() = default;
    ~RVConnections() { drop(); }
    RVConnections(const RVConnections &) = delete;
    RVConnections &operator=(const RVConnections &) = delete;

    RVConnections &operator<<(QMetaObject::Connection connection)
    {
        held_.push_back(std::move(connection));
        return *this;
    }
    void drop()
    {
        for (const QMetaObject::Connection &c : held_)
            QObject::disconnect(c);
        held_.clear();
    }

private:
    std::vector<QMetaObject::Connection> held_;
};
