"""The QGIS plugin of floodfreq: its Processing provider, with the algorithm
floodfreq:estimates, on the Python module floodfreq."""


def classFactory(iface):
    """The plugin object QGIS asks for when it loads the plugin (iface is None
    in qgis_process)."""
    from floodfreq_qgis.plugin import FloodfreqPlugin

    return FloodfreqPlugin(iface)
